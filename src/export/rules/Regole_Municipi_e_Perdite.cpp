// COMUNE_TROBIGA and COMUNE_FENVOL (note, photo names, position), PULTENA (leak and change
// markers) in fixed-width records; COMUNE_PULMO in a delimited one.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"

#include <span>

namespace esportazione::regole {

namespace {

enum class Comune { Trobiga, Fenvol };

QString notaComune(const RecordLettura &l, Comune c)
{
    const QString segn1 = l[QStringLiteral("segn1")];
    QString testo = Numerico(segn1) ? Fuzioni::GetDescrizioneSegnalazione(segn1) : QString();
    struct Pezzo {
        const char *colonna, *tag;
    };
    static const Pezzo letti[] = {{"matricola_nuova", " [NUOVA MATRICOLA: "},
                                  {"cifre_nuove", " [NUOVE CIFRE: "},
                                  {"Civico_Nuovo", " [NUOVO CIVICO: "},
                                  {"indirizzo_nuovo", " [NUOVO INDIRIZZO: "},
                                  {"Nota", " [NOTA LETTURISTA: "}};
    const bool letta = !Vuoto(l[QStringLiteral("lettura")]);
    for (const Pezzo &p : letta ? std::span<const Pezzo>(letti) : std::span<const Pezzo>(letti).last(1)) {
        const QString colonna = QLatin1String(p.colonna);
        const QString valore = colonna == u"Nota" ? Tr(l[colonna]) : l[colonna];
        const bool conValore = !Vuoto(valore);
        if (c == Comune::Trobiga)
            testo += QLatin1Char('|') + (conValore ? valore : QString());
        else if (conValore)
            testo += QLatin1String(p.tag) + valore + QLatin1Char(']');
    }
    return testo;
}

QString nomiFotoComune(const RecordLettura &l)
{
    const QString base = QString::number(l.Intero(QStringLiteral("codice_utente"))) + QLatin1Char('_') +
                         Tr(Car(l[QStringLiteral("extra")], 42, 2)) + QLatin1Char('_') +
                         FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
                         FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HHmmss"));
    return NomiFotoNumerati(l, base);
}

QString coordinata(const QString &valore)
{
    return Numerico(valore) ? Riempi(ConPunto(valore), "SD", 12) : Spazi(12);
}

void comune(ContestoRegola &ctx, Comune c)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    r.Inserisci(Vuoto(l[QStringLiteral("lettura")]) ? QStringLiteral("NEW_motivo_mancata_lettura")
                                                    : QStringLiteral("NEW_note_lettura"),
                notaComune(l, c));
    const QString foto = nomiFotoComune(l);
    if (!Vuoto(foto))
        r.Inserisci(QStringLiteral("NEW_nome_fotografia"), Riempi(foto, "SD", 100));
    r.Inserisci(QStringLiteral("NEW_latitudine"), coordinata(l[QStringLiteral("latitudine")]));
    if (c == Comune::Trobiga && ctx.record.size() == 696) // room for a longitude ending at column 706
        ctx.record += Spazi(10);
    r.Inserisci(QStringLiteral("NEW_longitudine"), coordinata(l[QStringLiteral("longitudine")]));
}

void pultena(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    QString nota = l[QStringLiteral("Nota")];
    auto aggiungi = [&nota](const QString &marcatore) { nota = Vuoto(nota) ? marcatore : nota + marcatore; };
    if (!nota.contains(u"[PERDITA:UTENTE") && l[QStringLiteral("segn1")] == u"01")
        aggiungi(QStringLiteral(" [PERDITA:UTENTE NON AVVISATO]"));
    if (l[QStringLiteral("segn1")] == u"99") {
        l.Imposta(QStringLiteral("segn1"), QStringLiteral("01"));
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("01"));
        aggiungi(QStringLiteral(" [PERDITA:UTENTE AVVISATO]"));
    }
    const struct {
        const char *nuovo, *vecchio, *marcatore;
    } cambi[] = {{"ubicazione_nuova", "UBICAZIONE", "NUOVA UBICAZIONE:"},
                 {"matricola_nuova", "matricola", "NUOVA MATR:"},
                 {"cifre_nuove", "CIFRE", "NUOVE CIFRE:"},
                 {"acc_nuova", "ACC", "NUOVA ACC:"}};
    for (const auto &c : cambi) {
        const QString nuovo = l[QLatin1String(c.nuovo)];
        if (nuovo.isEmpty() || nuovo == l[QLatin1String(c.vecchio)])
            continue;
        const QString testo = QLatin1Char('[') + QLatin1String(c.marcatore) + nuovo + QLatin1Char(']');
        nota = Vuoto(nota) ? testo : nota + QLatin1Char(' ') + testo;
    }
    const QString segn1 = l[QStringLiteral("segn1")], flag = l[QStringLiteral("flag")];
    if (!Vuoto(l[QStringLiteral("lettura")]) && segn1 != u"01") {
        if (flag == u"I")
            r.Inserisci(QStringLiteral("segn1"), QStringLiteral("10"));
        if (InElenco(QStringLiteral("|B|A|G|N|"), flag))
            r.Inserisci(QStringLiteral("segn1"), QStringLiteral("14"));
    }
    if (Vuoto(segn1) && flag == u"L")
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("EE"));
    r.Inserisci(QStringLiteral("nota"), Riempi(nota, "SD", 60));
}

void pulmo(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("NEW_lettura"), l[QStringLiteral("lettura")]);
    s.Set(QStringLiteral("NEW_tipo_lettura"), Fuzioni::GetDescrizioneSegnalazione(Tr(l[QStringLiteral("segn1")])));
    s.Set(QStringLiteral("NEW_data_rilevazione"), l[QStringLiteral("data_lettura")]);
    s.Set(QStringLiteral("NEW_note"), l[QStringLiteral("Nota")]);
    QStringList campi = s.Campi().mid(0, qMax<qsizetype>(0, s.Campi().size() - 2));
    for (QString &c : campi)
        c = Tr(c);
    ctx.record = Unisci(campi, ctx.appalto.appalto_separatore_out, false);
}

} // namespace

void RegistraMunicipi_e_Perdite(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_COMUNE_TROBIGA"),
                      [](ContestoRegola &ctx) { comune(ctx, Comune::Trobiga); });
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_COMUNE_FENVOL"),
                      [](ContestoRegola &ctx) { comune(ctx, Comune::Fenvol); });
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_PULTENA"), pultena);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_COMUNE_PULMO"), pulmo);
}

} // namespace esportazione::regole
