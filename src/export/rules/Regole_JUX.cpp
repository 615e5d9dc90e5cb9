// JUX: the client's fixed-width service record by blocks (with the meter's class and place notes,
// or, for water readings of monthly periodicity, the mandatory notice), and the 2024 contract's
// delimited record with the notice moment and the GPS fix.

#include "export/Smistamento.h"
#include "export/rules/Esiti_Preavviso.h"
#include "export/rules/Record_Servizio.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Cataloghi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <functional>
#include <optional>

namespace esportazione::regole {

namespace {

const QString DataCartaceo609 =
    QStringLiteral("DATA e ORA PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: ");

// The terminal's answers about the meter; a name never answered stays unset.
struct RisposteContatore {
    std::optional<QString> fabbricante, classe, anno, cifre;
};

// The contract of the reading itself (its notice regime and client), else the file's.
const Fuzioni::RecordAppalto &appaltoLettura(const ContestoRegola &ctx)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(int(ctx.lettura.Intero(QStringLiteral("Appalto_id"))));
    return a && !a->ente_nome.isEmpty() ? *a : ctx.appalto;
}

void leggiRisposte(ContestoRegola &ctx, RisposteContatore &r)
{
    MySql::Recordset rs =
        LeggiPerRecord(1,
                       QStringLiteral("select act_name, act_value from letture_attivita where "
                                      "id_lettura=? order by activity_number, id"),
                       {ctx.lettura.Intero(QStringLiteral("id"))}, QStringLiteral("risposte sul contatore JUX"));
    const int appalto = int(ctx.lettura.Intero(QStringLiteral("Appalto_id")));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nome = rs.Txt(QStringLiteral("act_name")).toLower();
        const QString v = rs.Txt(QStringLiteral("act_value"));
        const QString numero = Numerico(v) ? v : QString();
        auto codice = [&](const char *campo, int larghezza) {
            return Riempi(MySql::TrascodificaCatalogo(QLatin1String(campo), numero, QStringLiteral("<"), appalto,
                                                      QStringLiteral("CODICE")),
                          "N", larghezza);
        };
        if (nome == u"fabbricante")
            r.fabbricante = codice("fabbricante", 4);
        else if (nome == u"classe_nuova")
            r.classe = codice("classe", 3);
        else if (nome == u"anno_nuovo")
            r.anno = numero;
        else if (nome == u"cifre_nuove")
            r.cifre = numero;
    }
}

bool pieno(const std::optional<QString> &v)
{
    return v && !Vuoto(*v);
}

// The place code of the new place (else of the old one); the place changed with a new access.
bool luogoJux(ContestoRegola &ctx, RecordFisso &r)
{
    const RecordLettura &l = ctx.lettura;
    const qint64 nuova = l.Intero(QStringLiteral("locazione_nuova"));
    const qint64 luogo = nuova != 0 ? nuova : l.Intero(QStringLiteral("locazione"));
    r.Inserisci(QStringLiteral("locazione_nuova"), Riempi(Fuzioni::GetCodiceLocazione(qint16(luogo)), "SD", 2));
    const QString accNuova = l[QStringLiteral("acc_nuova")];
    return !accNuova.isEmpty() && accNuova != l[QStringLiteral("ACC")];
}

void classeENote(ContestoRegola &ctx, RecordFisso &r, const RisposteContatore &risposte)
{
    const RecordLettura &l = ctx.lettura;
    const bool nuova = pieno(risposte.classe) && *risposte.classe != u"000";
    // The catalogue's description of the class on file (no option): what the client expects here.
    const QString classe =
        nuova ? *risposte.classe
              : Riempi(MySql::TrascodificaCatalogo(QStringLiteral("classe"), l[QStringLiteral("classe")],
                                                   QStringLiteral("<"), int(l.Intero(QStringLiteral("Appalto_id"))),
                                                   QString()),
                       "N", 3);
    r.Inserisci(QStringLiteral("NEW_flag_variazione_classe"), nuova ? QStringLiteral("T") : QStringLiteral("F"));
    r.Inserisci(QStringLiteral("classe_nuova"), classe);
    const QString noteNuove = l[QStringLiteral("note_nuove")];
    QString note;
    if (!Vuoto(noteNuove)) {
        note = Riempi(noteNuove.left(50), "SD", 50) + "T";
        note += Tr(noteNuove).size() > 50 ? Riempi(Car(noteNuove, 51, 50), "SD", 50) + "T" : Spazi(50) + "F";
    } else {
        const QString vecchie = l[QStringLiteral("NOTE")];
        note = Riempi(vecchie.left(49), "SD", 50) + "F" + Riempi(Car(vecchie, 52, 50), "SD", 50) + "F";
    }
    r.Inserisci(QStringLiteral("NEW_blocco3_1"), note + Car(l[QStringLiteral("extra")], 325, 15));
}

bool blocco4Jux(ContestoRegola &ctx, RecordFisso &r, const RisposteContatore &risposte)
{
    const QString extra = ctx.lettura[QStringLiteral("extra")];
    const bool fabbricante = pieno(risposte.fabbricante), anno = pieno(risposte.anno);
    r.Inserisci(QStringLiteral("NEW_blocco4"), Car(extra, 350, 3) +
                                                   (fabbricante ? *risposte.fabbricante : Car(extra, 353, 4)) +
                                                   (anno ? Riempi(*risposte.anno, "N", 4) : Car(extra, 357, 4)));
    return fabbricante || anno;
}

bool cifreJux(ContestoRegola &ctx, RecordFisso &r, const RisposteContatore &risposte)
{
    const bool nuove = pieno(risposte.cifre);
    r.Inserisci(QStringLiteral("cifre_nuove"), nuove ? *risposte.cifre : ctx.lettura[QStringLiteral("CIFRE")]);
    return nuove;
}

using ScriviCampo = std::function<void(const QString &campo, const QString &valore)>;

// The moment of the mandatory notice into the date ("yyyyMMdd") and time ("HHmm") fields: from the
// notice service for SMS, e-mail and call, from the paper notice's own text for mode 4. A missing or
// undated notice is warned about and leaves the fields as they are.
void momentoPreavviso(ContestoRegola &ctx, const ScriviCampo &scrivi, const QString &campoData, const QString &campoOra)
{
    const RecordLettura &l = ctx.lettura;
    // A mode that is no number counts as no notice mode.
    const double m = Fuzioni::ValoreNumerico(l[QStringLiteral("modalita_preavviso")]);
    if (m > 0 && m < 4) {
        const std::optional<QString> momento = MomentoPreavviso(ctx, true);
        if (!momento) {
            PreavvisoMancante(ctx, Mancante609, LogMancante609Sequenza);
            return;
        }
        if (GiornoDelMomento(*momento).isEmpty()) {
            DataPreavvisoMancante(ctx, DataMancante609);
            return;
        }
        scrivi(campoData, momento->left(10).remove(QLatin1Char('-')));
        scrivi(campoOra, momento->mid(11, 5).remove(QLatin1Char(':')));
        return;
    }
    const QString esito = l[QStringLiteral("esito_contatto")];
    if (m != 4 || Vuoto(esito))
        return;
    const QString d = esito.left(10);
    if (!Fuzioni::IsData(d)) {
        DataPreavvisoMancante(ctx, DataCartaceo609);
        return;
    }
    scrivi(campoData, QString(Car(d, 7, 4) + Car(d, 4, 2) + Car(d, 1, 2)).remove(QLatin1Char('/')));
    scrivi(campoOra, esito.right(6).remove(QLatin1Char(':')).right(4));
}

// A water reading that could not be taken must carry the notice given beforehand.
bool preavvisoDovuto(const ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    const QString acc = l[QStringLiteral("ACC")];
    return (acc == u"P" || acc == u"N") && l[QStringLiteral("fornitura")] == u"A" && appaltoLettura(ctx).legge_609;
}

void preavviso609(ContestoRegola &ctx, RecordFisso &r)
{
    const RecordLettura &l = ctx.lettura;
    r.Inserisci(QStringLiteral("NEW_data_preavviso"), Spazi(8));
    r.Inserisci(QStringLiteral("NEW_ora_preavviso"), Spazi(4));
    r.Inserisci(QStringLiteral("NEW_modalita_preavviso"), Spazi(3));
    if (!preavvisoDovuto(ctx) || l[QStringLiteral("periodicita")] != u"M")
        return;
    momentoPreavviso(
        ctx, [&r](const QString &campo, const QString &valore) { r.Inserisci(campo, valore); },
        QStringLiteral("NEW_data_preavviso"), QStringLiteral("NEW_ora_preavviso"));
    static const Conversione modi[] = {{"1", "CEL"}, {"2", "EMA"}, {"3", "TEL"}, {"4", "AVV"}};
    r.Inserisci(QStringLiteral("NEW_modalita_preavviso"), Converti(modi, l[QStringLiteral("modalita_preavviso")], {}));
}

void jux(ContestoRegola &ctx, bool con609)
{
    RisposteContatore risposte;
    leggiRisposte(ctx, risposte);
    VarianteServizio v{
        false, luogoJux, QStringLiteral("99"),
        false, true,     [&risposte](ContestoRegola &c, RecordFisso &r) { return cifreJux(c, r, risposte); }};
    if (con609)
        v.dopoBlocco3 = preavviso609;
    else
        v.dopoBlocco3 = [&risposte](ContestoRegola &c, RecordFisso &r) { classeENote(c, r, risposte); };
    v.blocco4 = [&risposte](ContestoRegola &c, RecordFisso &r) { return blocco4Jux(c, r, risposte); };
    v.lunghezzaBlocco8 = con609 ? 2 : 60;
    RecordServizio(ctx, v);
}

// The integer part of a GPS value: cut at its first "," and then at its first "."; none when the
// value is no number.
std::optional<QString> parteIntera(const QString &valore)
{
    if (!Numerico(valore))
        return std::nullopt;
    return valore.section(QLatin1Char(','), 0, 0).section(QLatin1Char('.'), 0, 0);
}

void jux2024(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString segn1 = Tr(l[QStringLiteral("segn1")]);
    s.Set(QStringLiteral("NEW_segn1"), segn1 == u"0" ? Spazi(1) : segn1);
    static const Conversione stati[] = {{"A", "Attivo"}, {"C", "Chiuso"}};
    s.Set(QStringLiteral("NEW_stato_contatore"), Converti(stati, l[QStringLiteral("stato_contatore")], {}));
    s.Set(QStringLiteral("NEW_matricola_rilevata"), l[QStringLiteral("matricola")]);
    s.Set(QStringLiteral("NEW_data_esecuzione_preavviso"), {});
    s.Set(QStringLiteral("NEW_ora_esecuzione_preavviso"), {});
    if (Car(l[QStringLiteral("extra")], 474, 1).toUpper() == u"X" && preavvisoDovuto(ctx))
        momentoPreavviso(
            ctx, [&s](const QString &campo, const QString &valore) { s.Set(campo, valore); },
            QStringLiteral("NEW_data_esecuzione_preavviso"), QStringLiteral("NEW_ora_esecuzione_preavviso"));
    if (const auto quota = parteIntera(Tr(l[QStringLiteral("altitudine")]).remove(QLatin1Char('-'))))
        s.Set(QStringLiteral("NEW_quota"), *quota);
    if (const auto dop = parteIntera(Tr(l[QStringLiteral("accuratezza_gps")])))
        s.Set(QStringLiteral("NEW_dop"), *dop);
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

} // namespace

void RegistraJUX(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_JUX"), [](ContestoRegola &ctx) { jux(ctx, false); });
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_JUX_609"), [](ContestoRegola &ctx) { jux(ctx, true); });
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_JUX_2024_609"), jux2024);
}

} // namespace esportazione::regole
