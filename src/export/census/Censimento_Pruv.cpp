/*
 * Rewrites a client's fixed-width L record from what was found at the reading and sends it out
 * with its mapping and note lines. ScriviLettura works on a copy of the record: RiscriviRecordL
 * overwrites positions in it through poni and returns the note lines, then one of the two mapping
 * writers puts out the L record with its final tail and the P lines, and the notes follow.
 * Positions count from 1, and each value must fill its field exactly, because the length of the
 * finished record is checked before it is written.
 */
#include "export/census/Censimento_Pruv.h"

#include "export/Verifiche_Enti.h"
#include "shared/database/MySql_Cataloghi.h"
#include "shared/database/MySql_Localita.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"

namespace esportazione::pruv {

namespace {

// Positions from 1: the characters before the run, the value (as wide as the run), those after it.
void poni(QString &r, int da, const QString &valore)
{
    // The replacement keeps the length only if the record already reaches da - 1 characters, since
    // left() does not pad. With da 80 and "01", the first 79 characters stay, 80-81 are replaced
    // and the rest resumes at 82.
    r = r.left(da - 1) + valore + r.mid(da - 1 + valore.size());
}

// A value found on site that replaces the client's one.
bool diverso(const QString &nuovo, const QString &vecchio)
{
    const QString n = Fuzioni::Trim(nuovo);
    // A blank new value never counts as a change, so a field left empty on site cannot wipe the
    // client's data; blanks around a value are no difference either.
    return !n.isEmpty() && n != Fuzioni::Trim(vecchio);
}

// The outcome code at 41-52.
QString codiceEsito(const RecordLettura &l)
{
    const QString segn1 = l[QStringLiteral("segn1")];
    QString esito;
    if (l[QStringLiteral("flag")] != u"I" || segn1 == u"07")
        esito = segn1 == u"0" ? QString() : Fuzioni::Trim(segn1);
    else
        esito = QStringLiteral("16"); // below the previous reading
    // Comes after the flag test on purpose: note 14 replaces even a 16, and stands only if the
    // consumption really proves excessive; otherwise the outcome is blank.
    if (segn1 == u"14") {
        const bool eccessivo = VerificaConsumoEccessivo(
            l[QStringLiteral("lettura_precedente_ente")], l[QStringLiteral("lettura")],
            l[QStringLiteral("consumo_annuo")], l[QStringLiteral("data_lettura_precedente_ente")],
            l[QStringLiteral("data_lettura")]);
        esito = eccessivo ? QStringLiteral("14") : QString();
    }
    return Campo(esito, "SS", 12);
}

QString codiceAccesso(const QString &acc)
{
    if (acc == u"A")
        return QStringLiteral("01");
    if (acc == u"P")
        return QStringLiteral("03");
    if (acc == u"N")
        return QStringLiteral("02");
    return {};
}

void accessibilita(QString &r, const RecordLettura &l)
{
    const QString nuova = Fuzioni::Trim(l[QStringLiteral("acc_nuova")]);
    if (!nuova.isEmpty()) {
        if (const QString c = codiceAccesso(nuova); !c.isEmpty())
            poni(r, 80, c);
        // A new code outside A, P and N leaves 80-81 as the client sent them and does not fall
        // back on the old code. Only without a new code is the old one used, with "00" when it is
        // not recognised.
        return;
    }
    const QString c = codiceAccesso(Fuzioni::Trim(l[QStringLiteral("ACC")]));
    poni(r, 80, c.isEmpty() ? QStringLiteral("00") : c);
}

QString siNo(bool si)
{
    return si ? QStringLiteral("SI") : QStringLiteral("NO");
}

void datiNuovi(QString &r, const RecordLettura &l, int appaltoId)
{
    const QString segn1 = Fuzioni::Trim(l[QStringLiteral("segn1")]);
    // The new serial (86-95) and the reading (96-103) are filled only for note 07 with a serial
    // that really changed; otherwise both keep what the record held.
    if (segn1 == u"07" && diverso(l[QStringLiteral("matricola_nuova")], l[QStringLiteral("matricola")])) {
        poni(r, 86, Campo(l[QStringLiteral("matricola_nuova")], "SD", 10));
        poni(r, 96, Campo(l[QStringLiteral("lettura")], "N", 8));
    }
    struct Nuovo {
        const char *nuovo, *vecchio;
        int da, lunghezza;
    };
    // Start and width of each field, from position 1: the address at 143 with 44 characters ends
    // at 186, just before the house number at 187. A null old column marks a value that is not
    // compared with the client's.
    static const Nuovo anagrafica[] = {{"utente_nuovo", "utente", 104, 25},
                                       {"indirizzo_nuovo", "indirizzo", 143, 44},
                                       {"cifre_nuove", nullptr, 129, 2},
                                       {"Civico_Nuovo", "civico", 187, 5},
                                       {"barrato_nuovo", "barrato", 192, 4}};
    for (const Nuovo &n : anagrafica) {
        const QString valore = l[QLatin1String(n.nuovo)];
        if (!n.vecchio) { // the digits: any number but 0
            const QString cifre = Fuzioni::Trim(valore);
            if (Fuzioni::IsNumeric(cifre) && cifre != u"0")
                poni(r, n.da, Campo(cifre, "N", n.lunghezza));
        } else if (diverso(valore, l[QLatin1String(n.vecchio)])) {
            poni(r, n.da, Campo(valore, "SD", n.lunghezza));
        }
    }
    // Adds up the three photo flags; with flags of 0 or 1, two photos are needed for the first
    // pair to become SI.
    const int foto = int(l.Intero(QStringLiteral("flag_foto_1")) + l.Intero(QStringLiteral("flag_foto_2")) +
                         l.Intero(QStringLiteral("flag_foto_3")));
    poni(r, 270, foto >= 2 ? QStringLiteral("SINONONO") : QStringLiteral("NONONONO"));
    const QString marca = QString::number(l.Intero(QStringLiteral("marca")));
    const QString marcaNuova = QString::number(l.Intero(QStringLiteral("marca_nuova")));
    if (marcaNuova != marca) {
        poni(r, 299, Campo(CodiceMarca(marcaNuova, appaltoId), "N", 3));
        // Blanks 302-338, right after the three characters of the brand code, so no old text stays
        // beside a changed brand.
        poni(r, 302, QString(37, QLatin1Char(' ')));
    }
    const QString anno = Fuzioni::Trim(l[QStringLiteral("anno_nuovo")]);
    if (anno != Fuzioni::Trim(l[QStringLiteral("anno")]) && anno != u"0000" && !anno.isEmpty() &&
        Fuzioni::IsNumeric(anno))
        poni(r, 349, Campo(anno, "N", 4));
}

NoteLettura note(QString &r, const RecordLettura &l)
{
    NoteLettura n;
    const QString nuove = Fuzioni::Trim(l[QStringLiteral("note_nuove")]);
    const QString ente = Fuzioni::Trim(l[QStringLiteral("NOTE")]);
    const QString nota = l[QStringLiteral("Nota")];
    // Position 64 announces an E line and 65 a C line, so each mark has to be set in step with the
    // line it stands for.
    if (!nuove.isEmpty() && nuove != ente) {
        poni(r, 64, QStringLiteral("*"));
        n.e = RigaNota(QLatin1Char('E'), nuove);
    } else {
        poni(r, 64, QStringLiteral(" "));
    }
    if (!Fuzioni::Trim(nota).isEmpty() && Fuzioni::Trim(l[QStringLiteral("segn1")]) == u"21") {
        // With note 21 the free note joins the E line and no C line is made. New notes "A" and a
        // note "B" give "A  [B]", even when "A" equals the client's notes and the step above made
        // no E line.
        poni(r, 64, QStringLiteral("*"));
        QString testo;
        if (!nuove.isEmpty())
            testo = nuove + "  [" + nota + "]";
        else if (!ente.isEmpty() && ente != Fuzioni::Trim(nota))
            testo = ente + "   [" + nota + "]";
        else
            testo = nota;
        n.e = RigaNota(QLatin1Char('E'), testo);
    } else if (!Fuzioni::Trim(nota).isEmpty()) {
        // For other note codes the free note goes out on its own C line, next to any E line
        // already prepared.
        poni(r, 65, QStringLiteral("*"));
        n.c = RigaNota(QLatin1Char('C'), nota);
    } else {
        poni(r, 65, QStringLiteral(" "));
    }
    return n;
}

void preavviso(QString &r, const RecordLettura &l)
{
    const QString modo = Fuzioni::Trim(l[QStringLiteral("modalita_preavviso")]);
    QString testo;
    if (modo == u"1")
        testo = QStringLiteral("Sms  ");
    else if (modo == u"2")
        testo = QStringLiteral("E-mai");
    else if (modo == u"3")
        testo = QStringLiteral("Telef");
    else
        return;
    QString esito = l[QStringLiteral("esito_contatto")];
    // Separators go before the value is fitted, since they would use up some of the 12 characters
    // at 364-375. Without a known notice mode this is not reached and 364-380 stay as they were.
    esito.remove(QLatin1Char('/')).remove(QLatin1Char(':')).remove(QLatin1Char('-'));
    poni(r, 364, Campo(esito, "N", 12));
    poni(r, 376, Campo(testo, "SD", 5));
}

void luogo(QString &r, const RecordLettura &l, int appaltoId)
{
    const qint64 locazione = l.Intero(QStringLiteral("locazione_nuova"));
    if (locazione != 0)
        poni(r, 381, Campo(CodiceLocazione(QString::number(locazione), appaltoId), "SD", 4));
    else
        poni(r, 381, QString(4, QLatin1Char(' ')));
    const QString ubicazione = l[QStringLiteral("ubicazione_nuova")];
    poni(r, 385, Fuzioni::Trim(ubicazione).isEmpty() ? QString(150, QLatin1Char(' ')) : Campo(ubicazione, "SD", 150));
    // The three fields here run on without gaps: 381-384, 385-534 and 535-546. The last one brings
    // a record that ended earlier up to LunghezzaL and is only a placeholder, as ScriviL puts the
    // real tail over it.
    poni(r, 535, QString(12, QLatin1Char(' ')));
}

} // namespace

QString RigaNota(QChar tipo, const QString &testo)
{
    return tipo + QString(65, QLatin1Char(' ')) + Campo(testo, "SD", 120);
}

QString CodiceMarca(const QString &marca, int appaltoId)
{
    return MySql::TrascodificaCatalogo(QStringLiteral("marca"), marca, QStringLiteral("<"), appaltoId,
                                       QStringLiteral("CODICE"));
}

QString CodiceLocazione(const QString &locazione, int appaltoId)
{
    return MySql::Get_locazione_codificata(appaltoId, locazione, QStringLiteral("<"));
}

std::optional<NoteLettura> RiscriviRecordL(QString &r, const RecordLettura &l, int appaltoId)
{
    // Tested before any position is touched, so another kind of record comes back unchanged.
    if (!r.startsWith(QLatin1Char('L')))
        return std::nullopt;
    poni(r, 67, Campo(CodiceMarca(QString::number(l.Intero(QStringLiteral("marca"))), appaltoId), "SD", 3));
    poni(r, 70, Campo(l[QStringLiteral("matricola")], "SD", 10));
    poni(r, 41, codiceEsito(l));
    accessibilita(r, l);
    const QString segn1 = Fuzioni::Trim(l[QStringLiteral("segn1")]);
    poni(r, 82, siNo(segn1 == u"26" || segn1 == u"25" || segn1 == u"24" || segn1 == u"08"));
    poni(r, 84, siNo(segn1 == u"15"));
    datiNuovi(r, l, appaltoId);
    const NoteLettura n = note(r, l);
    // When no reading was taken, the client's previous reading goes to 25-32 and the date of the
    // visit to 33-40.
    if (Fuzioni::Trim(l[QStringLiteral("Lettura_Eseguita")]) == u"N") {
        poni(r, 25, Campo(l[QStringLiteral("lettura_precedente_ente")], "N", 8));
        poni(r, 33, Campo(DataSenzaBarre(l[QStringLiteral("data_lettura")]), "SD", 8));
    }
    preavviso(r, l);
    luogo(r, l, appaltoId);
    // Fitted to 11 characters first and then cut, so the first 8 of the full-width code land at
    // 12-19.
    poni(r, 12, Campo(l[QStringLiteral("pdr")], "N", 11).left(8));
    return n;
}

bool MappaturaDaCensimento(const QString &azienda)
{
    return azienda == u"DORVASCO" || azienda == u"DORVASCO_TEST";
}

void ScriviLettura(ContestoRegola &ctx, PreseFatte &prese, bool daCensimento)
{
    // The run's copy of the record stays as it is.
    QString recordL = ctx.record;
    const int appaltoId = int(ctx.lettura.Intero(QStringLiteral("Appalto_id")));
    const std::optional<NoteLettura> n = RiscriviRecordL(recordL, ctx.lettura, appaltoId);
    if (!n)
        return;
    // The writer keeps a reference to recordL, which must outlive it and is changed when the tail
    // is set.
    ScrittoreMappature w(ctx, recordL);
    if (daCensimento)
        MappatureDaCensimento(w, ctx.lettura, appaltoId);
    else
        MappatureDaTerminali(w, ctx.lettura, appaltoId, ctx.indiceFile, prese);
    // E goes before C, both after the mapping lines. A note that was not called for is an empty
    // string and fails the length test.
    for (const QString &riga : {n->e, n->c})
        if (riga.size() == LunghezzaNota)
            w.Scrivi(riga);
}

QString Campo(const QString &valore, const char *codice, int lunghezza)
{
    return Fuzioni::RiempiCampo(Fuzioni::ValoreInRiga(valore), QLatin1String(codice), lunghezza);
}

} // namespace esportazione::pruv
