// LOPU2014 and LOPU2018: the rule writes the record itself, marked with "*" where detail lines
// follow it, then the lines "E" (what the visit found changed), "C" (the meter, always), and "A"
// (the note code's description) or "B" (an anomaly code with the note).

#include "export/Smistamento.h"
#include "export/rules/Esiti_Preavviso.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Cataloghi.h"
#include "shared/database/MySql_Localita.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Date.h"

namespace esportazione::regole {

namespace {

// Where the two generations differ: the client's GPS position in its own record, the length of
// the main record (the marks keep it) and whether the E line ends with the accessibility.
struct GenerazioneLopu {
    bool nuova; // LOPU2018
    int latitudine, longitudine;
    int lunghezza;
};

const GenerazioneLopu Lopu2014{false, 49, 19, 81};
const GenerazioneLopu Lopu2018{true, 29, 59, 118};

// A value the visit changed: the new one, trimmed, is there and differs from the old one.
bool Cambiato(const QString &nuovo, const QString &vecchio)
{
    return !Vuoto(nuovo) && Tr(nuovo) != Tr(vecchio);
}

bool Eseguita(const RecordLettura &l)
{
    return Tr(l[QStringLiteral("Lettura_Eseguita")]) == u"E" && l.Intero(QStringLiteral("Autolettura")) == 0;
}

// The client's position against the reader's, coordinates trimmed; `conPunto` reads the reader's
// decimal comma as a point first.
bool PosizioneDiversa(const RecordLettura &l, const GenerazioneLopu &g, bool conPunto)
{
    const QString extra = l[QStringLiteral("extra")];
    auto letta = [&](const char *campo) {
        const QString v = Tr(l[QLatin1String(campo)]);
        return conPunto ? ConPunto(v) : v;
    };
    return Tr(Car(extra, g.longitudine, 30)) != letta("longitudine") ||
           Tr(Car(extra, g.latitudine, 30)) != letta("latitudine");
}

bool LocazioneCambiata(const RecordLettura &l)
{
    return Valore(l[QStringLiteral("locazione")]) != Valore(l[QStringLiteral("locazione_nuova")]);
}

bool RigaECambiata(const RecordLettura &l, const GenerazioneLopu &g)
{
    return LocazioneCambiata(l) || Cambiato(l[QStringLiteral("Civico_Nuovo")], l[QStringLiteral("civico")]) ||
           Cambiato(l[QStringLiteral("ubicazione_nuova")], l[QStringLiteral("UBICAZIONE")]) ||
           Cambiato(l[QStringLiteral("acc_nuova")], l[QStringLiteral("ACC")]) ||
           Cambiato(l[QStringLiteral("barrato_nuovo")], l[QStringLiteral("barrato")]) ||
           (Eseguita(l) && PosizioneDiversa(l, g, true));
}

QString RigaE(const ContestoRegola &ctx, const GenerazioneLopu &g)
{
    const RecordLettura &l = ctx.lettura;
    auto seCambiato = [&](const char *nuovo, const char *vecchio, const char *codice, int n) {
        const QString v = l[QLatin1String(nuovo)];
        return Cambiato(v, l[QLatin1String(vecchio)]) ? Riempi(v, codice, n) : Spazi(n);
    };
    QString luogo = Spazi(4);
    if (LocazioneCambiata(l)) {
        const QString codice = MySql::DecodificaLocazione(int(l.Intero(QStringLiteral("Appalto_id"))),
                                                          l[QStringLiteral("locazione_nuova")], QStringLiteral("<"));
        if (Tr(codice) != u"0")
            luogo = Riempi(codice, "SD", 4);
    }
    const bool gps = Eseguita(l) && PosizioneDiversa(l, g, false);
    auto coordinata = [&](const char *campo) {
        return gps ? Riempi(ConPunto(Tr(l[QLatin1String(campo)])), "SD", 30) : Spazi(30);
    };
    QString e = "E" + Spazi(60) + luogo + seCambiato("ubicazione_nuova", "UBICAZIONE", "SD", 150) + Spazi(44) +
                seCambiato("Civico_Nuovo", "civico", "N", 5) + seCambiato("barrato_nuovo", "barrato", "SD", 4) +
                Spazi(9) + coordinata("latitudine") + coordinata("longitudine");
    if (g.nuova)
        e += seCambiato("acc_nuova", "ACC", "SD", 1);
    return e;
}

// The mandatory notice of a LOPU2018 reading: date (ddmmyyyy), time (hhmm) and source (5
// characters) at positions 102-118; a missing or undated notice is warned about and leaves them.
void MomentoPreavvisoLopu(ContestoRegola &ctx, double modo)
{
    const RecordLettura &l = ctx.lettura;
    QString momento;
    if (modo > 0 && modo < 4) {
        const std::optional<QString> servizio = MomentoPreavviso(ctx, true);
        if (!servizio) {
            PreavvisoMancante(ctx, Mancante609, LogMancante609Sequenza);
            return;
        }
        const QString giorno = GiornoDelMomento(*servizio);
        if (giorno.isEmpty()) {
            DataPreavvisoMancante(ctx, DataMancante609);
            return;
        }
        momento = QString(giorno).remove(QLatin1Char('/')) + servizio->mid(11, 5).remove(QLatin1Char(':')) +
                  Car(l[QStringLiteral("extra")], 168, 5);
    } else if (modo == 4 && !Vuoto(l[QStringLiteral("esito_contatto")])) {
        const QString esito = l[QStringLiteral("esito_contatto")];
        if (!EData(esito.left(10))) {
            DataPreavvisoMancante(ctx, DataCartaceoMancante609);
            return;
        }
        momento = esito.left(10).remove(QLatin1Char('/')) + esito.right(6).remove(QLatin1Char(':')).right(4) +
                  QStringLiteral("CART ");
    } else {
        return;
    }
    ctx.record = Innesta(ctx.record, 101, momento.leftJustified(17, QLatin1Char(' '), true), 0);
}

QString Cifre(const RecordLettura &l)
{
    const QString nuove = l[QStringLiteral("cifre_nuove")], cifre = l[QStringLiteral("CIFRE")];
    if (nuove != cifre && Numerico(nuove))
        return Riempi(Valore(nuove) != 0 ? nuove : cifre, "N", 2);
    return Numerico(cifre) ? Riempi(cifre, "N", 2) : QStringLiteral("00");
}

QString Quadrante(const RecordLettura &l)
{
    const QString nuovo = l[QStringLiteral("tipo_quadrante_nuovo")], vecchio = l[QStringLiteral("tipo_quadrante")];
    if (nuovo != vecchio && Numerico(nuovo))
        return Riempi(Valore(nuovo) > 0 ? nuovo : vecchio, "SD", 2);
    return Numerico(vecchio) ? Riempi(vecchio, "SD", 2) : Spazi(2);
}

QString RigaC(const ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    const QString nuova = l[QStringLiteral("classe_nuova")], classe = l[QStringLiteral("classe")];
    // The class is the client's own code, from the catalogue of the reading's contract.
    const QString codice = MySql::TrascodificaCatalogo(QStringLiteral("classe"), nuova != classe ? nuova : classe,
                                                       QStringLiteral("<"), ctx.appaltoId, QStringLiteral("CODICE"));
    return "C" + Spazi(60) + Riempi(codice, "N", 5) + Cifre(l) + Quadrante(l);
}

// The anomaly code of a note code that the client receives as a B line; none for an A line.
const char *CodiceAnomalia(double codice)
{
    static const struct {
        double codice;
        const char *anomalia;
    } anomalie[] = {{329, "B09"}, {330, "B09"}, {331, "B09"}, {332, "B09"}, {334, "B09"},
                    {335, "B09"}, {354, "B79"}, {358, "B79"}, {359, "B44"}};
    for (const auto &a : anomalie)
        if (a.codice == codice)
            return a.anomalia;
    return nullptr;
}

QString RigaB(const QString &anomalia, const QString &nota)
{
    if (Vuoto(nota))
        return anomalia + Spazi(150);
    if (anomalia == u"B44")
        return anomalia + Riempi(nota, "SD", 150);
    return Riempi(anomalia + " - " + nota, "SD", 153);
}

QString RigaA(const QString &segn1, const QString &nota)
{
    QString testo = Fuzioni::GetDescrizioneSegnalazione(segn1);
    if (!Vuoto(nota))
        testo += " - " + nota;
    return "A" + Riempi(testo, "SD", 250);
}

// LOPU2018: the mandatory notice's moment at 102-118 and the paper-notice flag at 119.
void PreavvisoLopu2018(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    // A mode that is not a number is no notice at all.
    const QString modo = Tr(l[QStringLiteral("modalita_preavviso")]);
    const double m = Numerico(modo) ? Valore(modo) : 0;
    const QString acc = l[QStringLiteral("ACC")];
    if ((acc == u"P" || acc == u"N") && l[QStringLiteral("fornitura")] == u"A" && ctx.appalto.legge_609)
        MomentoPreavvisoLopu(ctx, m);
    const bool cartaceo120 = m == 4 && (l[QStringLiteral("segn1")] == u"120" || l[QStringLiteral("segn2")] == u"120");
    ctx.record = Innesta(ctx.record, 118, cartaceo120 ? QStringLiteral("S") : QStringLiteral("N"), 0);
}

// The A or B line of a numeric note code, with its mark at 80 or 81; empty without one.
QString RigaDellaNota(ContestoRegola &ctx, int lunghezza)
{
    const QString segn1 = ctx.lettura[QStringLiteral("segn1")];
    if (Tr(segn1) == u"0" || !Numerico(segn1))
        return {};
    const QString nota = ctx.lettura[QStringLiteral("Nota")];
    if (const char *anomalia = CodiceAnomalia(Valore(segn1))) {
        ctx.record = Innesta(ctx.record, 80, QStringLiteral("*"), lunghezza - 81);
        return RigaB(QLatin1String(anomalia), nota);
    }
    ctx.record = Innesta(ctx.record, 79, QStringLiteral("*"), lunghezza - 80);
    return RigaA(segn1, nota);
}

void lopu(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    QString &r = ctx.record;
    if (!r.startsWith(QLatin1Char('L')))
        return;
    const GenerazioneLopu &g = ctx.chiave() == u"LOPU2018" ? Lopu2018 : Lopu2014;
    const int coda = g.lunghezza - 64; // characters after the E mark at 64
    QString rigaE;
    if (RigaECambiata(l, g)) {
        if (g.nuova && Vuoto(l[QStringLiteral("lettura")]) && l[QStringLiteral("Lettura_Eseguita")] == u"N")
            r = Innesta(r, 32,
                        Riempi(QString(l[QStringLiteral("data_lettura")]).remove(QLatin1Char('/')), "SD", 8) + "01",
                        g.lunghezza - 42);
        r = Innesta(r, 63, QStringLiteral("*"), coda);
        rigaE = RigaE(ctx, g);
    }
    if (g.nuova)
        PreavvisoLopu2018(ctx);
    const int lunghezza = g.nuova ? g.lunghezza + 1 : g.lunghezza;
    r = Innesta(r, 64, QStringLiteral("*"), lunghezza - 65);
    const QString rigaC = RigaC(ctx);
    const QString rigaNota = RigaDellaNota(ctx, lunghezza);
    for (const QString &riga : {r, rigaE, rigaC, rigaNota})
        if (!riga.isEmpty())
            ctx.scriviRiga(riga);
}

} // namespace

void RegistraLOPU2014_LOPU2018(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_SU_STRINGA_OUT_LOPU_2014_LOPU_2018"), lopu);
}

} // namespace esportazione::regole
