// BOLVIN (fixed-width): a tagged note made of the free note, the note codes and the values found
// on site; the reason for no reading; photo names; coordinates with a point; place and access.

#include "export/rules/Regola_BOLVIN.h"
#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"

namespace esportazione::regole {

QString Costruisci_nomi_foto_bolvin(const RecordLettura &l, const QString &nome_comune)
{
    return NomiFotoNumerati(l, nome_comune);
}

namespace {

// A note code counts unless it trims to "0" (an empty code counts).
bool conta(const QString &codice)
{
    return Tr(codice) != u"0";
}

QString tagSegnalazione(int n, const QString &codice)
{
    return Etichetta("SEGNALAZIONE" + QString::number(n), Fuzioni::GetDescrizioneSegnalazione(codice));
}

// Builds the note from back to front and, when there is no reading, also writes the codes into
// NEW_let_motivo, so it changes the record besides returning text. With a reading, code 61 in
// segn1, 0 in segn2 and a free note, the result runs: [E] or [N], LETTURA, SEGNALAZIONE1, NOTA.
QString notaComposta(const RecordLettura &l, RecordFisso &r)
{
    QString nota = l[QStringLiteral("Nota")];
    if (!Vuoto(nota))
        nota = Etichetta(QStringLiteral("NOTA"), nota);
    const QString s1 = l[QStringLiteral("segn1")], s2 = l[QStringLiteral("segn2")];
    const QString lettura = l[QStringLiteral("lettura")];
    // The codes go to one place only: into the note when there is a reading, into NEW_let_motivo
    // when there is none. There segn1 comes first, while in the note segn2 ends up ahead of segn1.
    if (!Vuoto(lettura)) {
        if (conta(s1))
            nota = tagSegnalazione(1, s1) + nota;
        if (conta(s2))
            nota = tagSegnalazione(2, s2) + nota;
    } else if (conta(s1) || conta(s2)) {
        r.Inserisci(QStringLiteral("NEW_let_motivo"), (conta(s1) ? tagSegnalazione(1, s1) : QString()) +
                                                          (conta(s2) ? tagSegnalazione(2, s2) : QString()));
    }
    // Each tag goes in front, so the last one added reads first.
    const struct {
        const char *tag, *colonna;
    } valori[] = {{"NUOVE_CIFRE2", "cifre_nuove"}, {"NUOVA_MATRICOLA", "matricola_nuova"}};
    for (const auto &v : valori)
        if (!Vuoto(l[QLatin1String(v.colonna)]))
            nota = Etichetta(QLatin1String(v.tag), l[QLatin1String(v.colonna)]) + nota;
    // Code 61 in either position repeats the reading's value inside the note.
    if (Tr(s1) == u"61" || Tr(s2) == u"61")
        nota = Etichetta(QStringLiteral("LETTURA"), lettura) + nota;
    if (!Vuoto(l[QStringLiteral("ubicazione_nuova")]))
        nota = Etichetta(QStringLiteral("UBICAZIONE"), l[QStringLiteral("ubicazione_nuova")]) + nota;
    if (!Vuoto(l[QStringLiteral("note_nuove")]))
        nota = Etichetta(QStringLiteral("NOTE CONTATORE"), l[QStringLiteral("note_nuove")]) + nota;
    const qint64 sigillo = l.Intero(QStringLiteral("presenza_sigillo"));
    if (sigillo == 1)
        nota = QStringLiteral("[SIGILLO PRESENTE]") + nota;
    else if (sigillo == 2)
        nota = QStringLiteral("[SIGILLO INSTALLATO]") + nota;
    // [E] needs both a non-empty value and Lettura_Eseguita equal to E; a value with any other
    // state still gives [N].
    const bool eseguita = !lettura.isEmpty() && l[QStringLiteral("Lettura_Eseguita")] == u"E";
    return (eseguita ? QStringLiteral("[E]") : QStringLiteral("[N]")) + nota;
}

void bolvin(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    // The composed note replaces the reading's own, and the next line reads it back from there.
    // Calling notaComposta again on the same reading would wrap the finished note in another NOTA
    // tag.
    l.Imposta(QStringLiteral("Nota"), notaComposta(l, r));
    r.Inserisci(QStringLiteral("nota"), l[QStringLiteral("Nota")]);

    // The common stem of the photo names. The user code goes through Intero first, so it is padded
    // from its numeric value and not from the text on file.
    const QString base = Riempi(QString::number(l.Intero(QStringLiteral("codice_utente"))), "N", 10) +
                         QLatin1Char('_') + Riempi(Car(l[QStringLiteral("extra")], 32, 2), "N", 2) + QLatin1Char('_') +
                         FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
                         FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HHmmss"));
    r.Inserisci(QStringLiteral("NEW_nome_foto"), Costruisci_nomi_foto_bolvin(l, base));

    // The cut to 12 characters comes before the point is put in.
    r.Inserisci(QStringLiteral("latitudine"), ConPunto(l[QStringLiteral("latitudine")].left(12)));
    r.Inserisci(QStringLiteral("longitudine"), ConPunto(l[QStringLiteral("longitudine")].left(12)));

    const qint64 luogo = l.Intero(QStringLiteral("locazione_nuova"));
    // Zero means no new place: locazione keeps what the record holds and only locazione_nuova is
    // blanked.
    if (luogo != 0)
        r.Inserisci(QStringLiteral("locazione"),
                    MySql::Get_locazione_codificata(ctx.appaltoId, QString::number(luogo), QStringLiteral("<")));
    else
        r.Inserisci(QStringLiteral("locazione_nuova"), Spazi(1));

    // With no new accessibility the one on file is shipped, A turned into S and other values
    // unchanged. When there is a new one, this rule leaves the field as the record already has it.
    if (l[QStringLiteral("acc_nuova")].isEmpty()) {
        const QString acc = l[QStringLiteral("ACC")];
        r.Inserisci(QStringLiteral("acc_nuova"), acc == u"A" ? QStringLiteral("S") : acc);
    }
}

} // namespace

void RegistraBOLVIN(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:BOLVIN"), bolvin);
}

} // namespace esportazione::regole
