// OBLUNDA (readings), OBLUNDA_GPL (LPG readings) and OBLUNDA_SOSTITUZIONI (meter replacements, with
// their job sheet): delimited records.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"

#include <QTime>

namespace esportazione::regole {

namespace {

// The reading's time less one minute, as the client writes it ("10:00" gives "9:59", "10:05"
// "10:4"); none for a text that is not a time. Midnight stays "0:00": no time before the day.
std::optional<QString> minutoPrima(const QString &ora)
{
    const QTime t = QTime::fromString(ora.left(5), QStringLiteral("hh:mm"));
    if (!t.isValid())
        return std::nullopt;
    if (t.minute() == 0)
        return t.hour() == 0 ? QStringLiteral("0:00") : QString::number(t.hour() - 1) + QStringLiteral(":59");
    return ora.left(3) + QString::number(t.minute() - 1);
}

void oblundaSostituzioni(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("NEW_text_testa1"), QStringLiteral("Eseguita sost.Impr. Dorvasco"));
    s.Set(QStringLiteral("NEW_text_testa2"), l[QStringLiteral("segn1")] == u"070"
                                                 ? QStringLiteral("prova positiva imp. aperto")
                                                 : QStringLiteral("prova negativa, imp. chiuso"));
    s.Set(QStringLiteral("matricola_nuova"), l[QStringLiteral("matricola_nuova")].toUpper());
    if (const auto inizio = minutoPrima(l[QStringLiteral("ora_lettura")]))
        s.Set(QStringLiteral("ora_inizio"), *inizio);
    const auto a = AttivitaLettura(l.Intero(QStringLiteral("id")));
    if (a.contains(QStringLiteral("generalita_utenza")))
        s.Set(QStringLiteral("NEW_persona_presente"), a.value(QStringLiteral("generalita_utenza")));
    if (a.contains(QStringLiteral("qualifica")))
        s.Set(QStringLiteral("NEW_qualifica"), a.value(QStringLiteral("qualifica")));
    if (a.contains(QStringLiteral("anno_vecchio")))
        s.Set(QStringLiteral("NEW_anno_vecchio"), a.value(QStringLiteral("anno_vecchio")));
    if (a.contains(QStringLiteral("adattatore"))) {
        const QString v = a.value(QStringLiteral("adattatore")).toUpper();
        s.Set(QStringLiteral("NEW_staffa"), v == u"NO"   ? QStringLiteral("0")
                                            : v == u"SI" ? QStringLiteral("1")
                                                         : QString());
    }
    if (a.contains(QStringLiteral("rinuncia_verifica")))
        s.Set(QStringLiteral("NEW_rinuncia"), a.value(QStringLiteral("rinuncia_verifica")) == u"Si"
                                                  ? QStringLiteral("RINUNCIA")
                                                  : QStringLiteral("NON RINUNCIA"));
    s.Set(QStringLiteral("NEW_motivo"), QStringLiteral("Delibera 631"));
    const qint64 classe = l.Intero(QStringLiteral("classe"));
    if (classe == 515 || classe == 516)
        s.Set(QStringLiteral("NEW_materiale"), classe == 515 ? QStringLiteral("22031") : QStringLiteral("22034"));
    for (QString &c : s.Campi())
        c = Tr(c);
    s.Ricomponi();
    Scheda(ctx, QStringLiteral("sostituzioni_oblunda"), ctx.record);
}

QString tradotto(ContestoRegola &ctx, qint64 numero)
{
    const QString v = MySql::Get_locazione_codificata(ctx.appaltoId, QString::number(numero), QStringLiteral("<"));
    return v == u"0" ? QString() : v;
}

// The new value when given and different from the one the client delivered, else empty.
QString seDiverso(const QString &nuovo, const QString &consegnato)
{
    const QString n = Tr(nuovo);
    return !n.isEmpty() && n != Tr(consegnato) ? n : QString();
}

// The digits of a new house number that is not a number and differs from the one on file.
void civicoNuovo(const RecordLettura &l, RecordDelimitato &s)
{
    const QString civico = Tr(l[QStringLiteral("Civico_Nuovo")]);
    if (civico.isEmpty() || civico == Tr(l[QStringLiteral("civico")]) || Numerico(civico))
        return;
    QString cifre;
    for (const QChar c : civico)
        if (c.isDigit())
            cifre += c;
    s.Set(QStringLiteral("civico_nuovo"), Tr(cifre));
}

// Staircase, floor and flat found on site that differ from the client's, five characters each from `da`.
void scalaPianoInterno(const RecordLettura &l, RecordDelimitato &s, int da)
{
    const QString extra = l[QStringLiteral("extra")];
    s.Set(QStringLiteral("NEW_scala"), seDiverso(l[QStringLiteral("scala")], Car(extra, da, 5)));
    s.Set(QStringLiteral("NEW_piano"), seDiverso(l[QStringLiteral("piano")], Car(extra, da + 5, 5)));
    s.Set(QStringLiteral("NEW_interno"), seDiverso(l[QStringLiteral("interno")], Car(extra, da + 10, 5)));
}

// The volume converter's readings, when the meter has one.
void letturaCorrettore(const RecordLettura &l, RecordDelimitato &s)
{
    if (Tr(l[QStringLiteral("Matricola_Correttore")]).isEmpty())
        return;
    const QString correttore = l[QStringLiteral("Lettura_Correttore")],
                  corretta = l[QStringLiteral("Lettura_Corretta")];
    if (Vuoto(l[QStringLiteral("lettura")]) && l[QStringLiteral("Lettura_Eseguita")] == u"N") {
        if (Vuoto(correttore))
            s.Set(QStringLiteral("NEW_lettura_correttore"), QString());
        if (Vuoto(corretta))
            s.Set(QStringLiteral("NEW_lettura_corretta"), QString());
        return;
    }
    s.Set(QStringLiteral("NEW_lettura_correttore"), Vuoto(correttore) ? QStringLiteral("0") : Tr(correttore));
    s.Set(QStringLiteral("NEW_lettura_corretta"), Vuoto(corretta) ? QStringLiteral("0") : Tr(corretta));
}

void oblunda(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const qint64 luogo = l.Intero(QStringLiteral("locazione")), nuovo = l.Intero(QStringLiteral("locazione_nuova"));
    s.Set(QStringLiteral("locazione"), tradotto(ctx, luogo));
    s.Set(QStringLiteral("locazione_nuova"), nuovo != luogo ? tradotto(ctx, nuovo) : QString());
    const qint64 classe = l.Intero(QStringLiteral("classe")), classeNuova = l.Intero(QStringLiteral("classe_nuova"));
    if (classeNuova != classe)
        s.Set(QStringLiteral("classe_nuova"), tradotto(ctx, classeNuova));
    s.Set(QStringLiteral("NEW_matricola_rilevata"),
          seDiverso(l[QStringLiteral("matricola_nuova")], l[QStringLiteral("matricola")]));
    const QString segn1 = l[QStringLiteral("segn1")];
    s.Set(QStringLiteral("NEW_modalita_alternativa"), segn1 == u"300" ? QStringLiteral("X") : QString());
    if (segn1 == u"300")
        s.Set(QStringLiteral("segn1"), QString());
    civicoNuovo(l, s);
    const QString extra = l[QStringLiteral("extra")];
    scalaPianoInterno(l, s, 126);
    s.Set(QStringLiteral("altitudine"), ConVirgola(l[QStringLiteral("altitudine")]));
    s.Set(QStringLiteral("accuratezza_gps"), ConVirgola(l[QStringLiteral("accuratezza_gps")]));
    letturaCorrettore(l, s);
    const struct {
        const char *campo;
        int da, quanti;
    } copie[] = {{"campo_libero_1", 346, 30},
                 {"NEW_longitudine", 286, 20},
                 {"NEW_latitudine", 306, 20},
                 {"NEW_altitudine", 326, 20},
                 {"NEW_stato_contatore", 376, 30}};
    for (const auto &c : copie)
        s.Set(QLatin1String(c.campo), Tr(Car(extra, c.da, c.quanti)));
    s.Set(QStringLiteral("ora_lettura"), l[QStringLiteral("ora_lettura")]);
    static const Conversione parole[] = {
        {"ASSEN", "ASSENTE"}, {"DINIE", "DINIEGO"}, {"I_VEI", "I_VEICO"}, {"I_LAV", "I_LAVOR"}, {"I_MAT", "I_MATER"},
        {"SPORT", "SPORTEL"}, {"CHIAV", "CHIAVE"},  {"GUAST", "GUASTO"},  {"ALTRO", "ALTRO"},   {"SONDA", "SONDA"}};
    s.Set(QStringLiteral("segn1"), Converti(parole, segn1, QString()));
    if (segn1 == u"300")
        s.Set(QStringLiteral("NEW_modalita_alternativa"), QStringLiteral("X"));
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

void oblundaGpl(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString luogo = Tr(l[QStringLiteral("locazione")]), nuova = Tr(l[QStringLiteral("locazione_nuova")]);
    s.Set(QStringLiteral("locazione"), tradotto(ctx, l.Intero(QStringLiteral("locazione"))));
    s.Set(QStringLiteral("locazione_nuova"),
          nuova != luogo ? tradotto(ctx, l.Intero(QStringLiteral("locazione_nuova"))) : QString());
    if (Tr(l[QStringLiteral("classe_nuova")]) != Tr(l[QStringLiteral("classe")]))
        s.Set(QStringLiteral("classe_nuova"), tradotto(ctx, l.Intero(QStringLiteral("classe_nuova"))));
    s.Set(QStringLiteral("NEW_matricola_rilevata"), l[QStringLiteral("matricola")]);
    s.Set(QStringLiteral("NEW_lettura_eseguita"),
          l[QStringLiteral("lettura")].isEmpty() ? QStringLiteral("N") : QStringLiteral("E"));
    s.Set(QStringLiteral("NEW_modalita_alternativa"),
          l[QStringLiteral("segn1")] == u"300" ? QStringLiteral("X") : QString());
    s.Set(QStringLiteral("segn1"), QString());
    civicoNuovo(l, s);
    scalaPianoInterno(l, s, 61);
    s.Set(QStringLiteral("altitudine"), ConVirgola(l[QStringLiteral("altitudine")]));
    s.Set(QStringLiteral("accuratezza_gps"), ConVirgola(l[QStringLiteral("accuratezza_gps")]));
    letturaCorrettore(l, s);
    s.Set(QStringLiteral("ora_lettura"), FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HHmm")));
    if (l[QStringLiteral("latitudine")] == u"-1,0")
        for (const char *c : {"latitudine", "longitudine", "altitudine", "NEW_sistema_coordinate", "accuratezza_gps"})
            s.Set(QLatin1String(c), QString());
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

} // namespace

void RegistraOBLUNDA(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_OBLUNDA_SOSTITUZIONI"), oblundaSostituzioni);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_OBLUNDA"), oblunda);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_OBLUNDA_GPL"), oblundaGpl);
}

} // namespace esportazione::regole
