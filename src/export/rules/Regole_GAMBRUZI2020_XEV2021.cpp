// ACQUE_GAMBRUZI_2020 and XEV_2021: delimited records with the client's dates, the client's code of
// the place found on site and the mandatory notice of the readings the client marked.

#include "export/Smistamento.h"
#include "export/rules/Esiti_Preavviso.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "startup/MySql.h"

namespace esportazione::regole {

namespace {

// Turns 2021-03-09 into 09-03-2021 or 09/03/2021 by position alone. The input must be exactly ten
// characters, because the day is taken from the end.
QString giornoFine(const QString &fine, QChar separatore)
{
    return fine.right(2) + separatore + fine.mid(5, 2) + separatore + fine.left(4);
}

// The note of the corrections found on site, then the reader's note.
QString notaXev(const RecordLettura &l)
{
    QString nota;
    // A serial number equal to the known one is not a correction and is left out.
    const QString matricola = l[QStringLiteral("matricola_nuova")];
    if (!matricola.isEmpty() && matricola != l[QStringLiteral("matricola")])
        nota = "Matricola esatta n.: " + matricola;
    const QString civico = Tr(l[QStringLiteral("Civico_Nuovo")]);
    // A house number of "0" counts as none, and one equal to the known number is skipped.
    if (!civico.isEmpty() && civico != u"0" && civico != Tr(l[QStringLiteral("civico")]))
        nota = Tr(Vuoto(nota) ? "Civico esatto: " + l[QStringLiteral("Civico_Nuovo")]
                              : nota + "  Civico esatto: " + l[QStringLiteral("Civico_Nuovo")]);
    if (!Vuoto(l[QStringLiteral("Nota")]))
        nota += " - " + Tr(l[QStringLiteral("Nota")]);
    // A full note reads "Matricola esatta n.: 77  Civico esatto: 5 - cancello". With only the
    // reader's note, the trim takes off the first blank and "- cancello" remains.
    return Tr(nota);
}

// One body serves both clients, and xev selects the differences. Fields are set by name on s, so
// any new one must be set before the closing Ricomponi.
void regola(ContestoRegola &ctx, bool xev)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    if (!xev) {
        const QString segn1 = l[QStringLiteral("segn1")];
        if (segn1 == u"LGE")
            s.Set(QStringLiteral("segn1"), QStringLiteral("LGEN"));
        else if (segn1 == u"NLG")
            s.Set(QStringLiteral("segn1"), QStringLiteral("NLGEN"));
    }
    // Takes its text by value, so replacing the slashes does not touch the reading.
    auto trattini = [](QString d) { return d.replace(QLatin1Char('/'), QLatin1Char('-')); };
    s.Set(QStringLiteral("data_lettura"),
          trattini(l[QStringLiteral("data_lettura")]) + QLatin1Char(' ') + l[QStringLiteral("ora_lettura")].left(5));
    s.Set(QStringLiteral("data_lettura_precedente_ente"), trattini(l[QStringLiteral("data_lettura_precedente_ente")]));
    // The field is emptied for XEV because notaXev reports the corrected serial number in the
    // note; it reads the reading, not this record.
    if (xev)
        s.Set(QStringLiteral("matricola_nuova"), QString());
    const QString fine = l[QStringLiteral("data_fine")];
    s.Set(QStringLiteral("data_fine"), giornoFine(fine, QLatin1Char('-')));
    const qint64 luogo = l.Intero(QStringLiteral("locazione")), nuova = l.Intero(QStringLiteral("locazione_nuova"));
    // Zero means no new place and empties the field. A negative number, or one equal to the known
    // place, leaves the field as it was.
    if (nuova == 0) {
        s.Set(QStringLiteral("locazione_nuova"), QString());
    } else if (nuova > 0 && nuova != luogo) {
        const QString id = QString::number(nuova);
        const QString codice = MySql::Get_locazione_codificata(ctx.appaltoId, id, QStringLiteral("<"));
        // When the lookup gives back the same number there is no client code for the place, so the
        // field is emptied rather than showing our own number.
        s.Set(QStringLiteral("locazione_nuova"), codice == id ? QString() : codice);
    }
    // Without a time band the field isn't touched. With "0812" and an end date of 2021-03-09 it
    // becomes "09/03/2021 08:00"; for XEV it is emptied.
    if (!Vuoto(l[QStringLiteral("fascia_oraria")]))
        s.Set(QStringLiteral("NEW_fascia_oraria_prev"), xev ? QString()
                                                            : giornoFine(fine, QLatin1Char('/')) + QLatin1Char(' ') +
                                                                  l[QStringLiteral("fascia_oraria")].left(2) +
                                                                  QStringLiteral(":00"));
    const QString extra = l[QStringLiteral("extra")];
    if (xev) {
        s.Set(QStringLiteral("NEW_terminale"), "T" + QString::number(l.Intero(QStringLiteral("terminale"))));
        s.Set(QStringLiteral("nota"), notaXev(l));
    }
    // The two clients keep the notice mark at different positions of extra: 553 for XEV, 463 for
    // the other.
    const int lunghezza = xev ? 492 : 460, segno = xev ? 553 : 463;
    if (extra.size() > lunghezza && Car(extra, segno, 1).toUpper() == u"S")
        PreavvisoObbligatorio(ctx, s, QStringLiteral("NEW_data_esecuzione_preavviso"),
                              {"SMS", "E-MAIL", "TELEFONATA", "AVVISO CARTACEO"});
    if (xev) {
        s.Set(QStringLiteral("preavviso_richiesto"), Car(extra, 553, 1).toUpper());
        const struct {
            const char *campo;
            int da, a;
        } copie[] = {{"ca", 473, 482},          {"classificazione", 483, 492}, {"sigla_stru", 73, 92},
                     {"num_seq_strum", 93, 96}, {"portata_minima", 97, 107},   {"portata_massima", 108, 118}};
        // Both bounds are included, hence the + 1: "ca" from 473 to 482 is ten characters. The
        // padding is trimmed, as the output is delimited.
        for (const auto &c : copie)
            s.Set(QLatin1String(c.campo), Tr(Car(extra, c.da, c.a - c.da + 1)));
        // A place below 1 means none is known, so the field is left empty without a lookup.
        s.Set(QStringLiteral("locazione"), luogo < 1 ? QString() : LocazioneDelRamo(ctx, luogo).first);
    }
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

} // namespace

// Each lambda fixes the xev argument, since a registered rule receives only the context.
void RegistraGAMBRUZI2020_XEV2021(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_ACQUE_GAMBRUZI_2020"),
                      [](ContestoRegola &ctx) { regola(ctx, false); });
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_XEV_2021"), [](ContestoRegola &ctx) { regola(ctx, true); });
}

} // namespace esportazione::regole
