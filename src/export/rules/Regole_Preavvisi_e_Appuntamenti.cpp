// The notice and appointment rules PELGASTRA/PELGASTRA_2020, MELBUR, VEMBO_2021, ILVO CAVURDIANO
// (and the two job sheets printed after it) and VOBY_ACQUANEW: delimited records.

#include "export/Smistamento.h"
#include "export/rules/Esiti_Preavviso.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Date.h"

namespace esportazione::regole {

namespace {

// Turns 2022/03/05 and 09:41:00 into "2022-03-05 09:41". Empty columns are not caught here: with
// both empty the result is a single space.
QString dataOraLettura(const RecordLettura &l)
{
    return QString(l[QStringLiteral("data_lettura")]).replace(QLatin1Char('/'), QLatin1Char('-')) + QLatin1Char(' ') +
           l[QStringLiteral("ora_lettura")].left(5);
}

// The planned day "yyyy-mm-dd" as day, month and year joined by `separatore`.
QString giornoPrevisto(const QString &fine, QChar separatore)
{
    // Slices by position without checking: 2022-03-05 with a slash gives 05/03/2022. An empty day
    // still yields the two separators, so emptiness has to be tested on the input, not on the
    // result.
    return fine.right(2) + separatore + fine.mid(5, 2) + separatore + fine.left(4);
}

void pelgastra(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("data_lettura"), dataOraLettura(l));
    const QString extra = l[QStringLiteral("extra")];
    // mid counts from 0, so this is the 372nd character of extra, and the size test makes sure it
    // exists. A small s counts too. For other readings the notice field is left alone.
    if (extra.size() > 371 && extra.mid(371, 1).toUpper() == u"S")
        PreavvisoObbligatorio(ctx, s, QStringLiteral("NEW_data_esecuzione_preavviso"),
                              {"SMS", "EMAIL", "TELEFONO", "AVVISO CARTACEO"});
    s.Ricomponi();
}

void melbur(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("data_lettura"), dataOraLettura(l));
    s.Set(QStringLiteral("data_lettura_precedente_ente"),
          QString(l[QStringLiteral("data_lettura_precedente_ente")]).replace(QLatin1Char('/'), QLatin1Char('-')));
    // Zero stands for no new place and must not reach the client as a number.
    if (l.Intero(QStringLiteral("locazione_nuova")) == 0)
        s.Set(QStringLiteral("locazione_nuova"), QString());
    // The notice fields are handled for periodicity M alone; for other readings they stay as they
    // are.
    if (l[QStringLiteral("periodicita")] == u"M") {
        // Emptied first, so that a reading with no usable notice does not keep an earlier value.
        s.Set(QStringLiteral("NEW_data_esec_preavviso"), QString());
        const QString modo = l[QStringLiteral("modalita_preavviso")];
        const double m = Valore(modo);
        // Modes above 0 and below 4 require a notice. If none is found, PreavvisoMancante is
        // called and the date stays empty.
        if (m > 0 && m < 4) {
            if (const auto t = MomentoPreavviso(ctx, true))
                s.Set(QStringLiteral("NEW_data_esec_preavviso"), t->mid(8, 2) + QLatin1Char('-') + t->mid(5, 2) +
                                                                     QLatin1Char('-') + t->left(4) + QLatin1Char(' ') +
                                                                     t->mid(11, 5));
            else
                PreavvisoMancante(ctx, Mancante609, LogMancante609Sequenza);
        }
        // Outside the range test on purpose of the output: a mode not in the table still sets the
        // field, to an empty value.
        static const Conversione modi[] = {{"1", "SMS"}, {"2", "E-MAIL"}, {"3", "TELEFONATA"}};
        s.Set(QStringLiteral("NEW_modalita_preavviso"), Converti(modi, modo, QString()));
    }
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

void vembo2021(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("data_lettura"), dataOraLettura(l));
    s.Set(QStringLiteral("data_lettura_precedente_ente"),
          QString(l[QStringLiteral("data_lettura_precedente_ente")]).replace(QLatin1Char('/'), QLatin1Char('-')));
    const QString fine = l[QStringLiteral("data_fine")];
    s.Set(QStringLiteral("data_fine"), giornoPrevisto(fine, QLatin1Char('-')));
    const QString nuova = Tr(l[QStringLiteral("matricola_nuova")]), nota = l[QStringLiteral("nota")];
    // The new serial travels inside the note. Note "cane" and serial 998 give "cane [MATRICOLA
    // NUOVA: 998]"; a note that already contains the serial, in capitals or not, is not extended.
    if (!nuova.isEmpty()) {
        if (Vuoto(nota))
            s.Set(QStringLiteral("nota"), "[MATRICOLA NUOVA: " + nuova + "]");
        else if (!nota.toUpper().contains(nuova.toUpper()))
            s.Set(QStringLiteral("nota"), nota + " [MATRICOLA NUOVA: " + nuova + "]");
    }
    // Emptied for every reading, since the note now carries the serial. nuova was read from l
    // beforehand, so the order of the two steps does no harm to the note.
    s.Set(QStringLiteral("matricola_nuova"), QString());
    if (l[QStringLiteral("segn1")] == u"LSCAR")
        s.Set(QStringLiteral("segn1"), QStringLiteral("LSCART"));
    if (l[QStringLiteral("segn2")] == u"LSCAR")
        s.Set(QStringLiteral("segn2"), QStringLiteral("LSCART"));
    const qint64 luogo = l.Intero(QStringLiteral("locazione_nuova"));
    // Zero empties the field. A place equal to the current one, or a negative id, matches neither
    // branch and leaves the field untouched.
    if (luogo == 0) {
        s.Set(QStringLiteral("locazione_nuova"), QString());
    } else if (luogo > 0 && luogo != l.Intero(QStringLiteral("locazione"))) {
        const QString testo = QString::number(luogo);
        const QString codice = MySql::Get_locazione_codificata(ctx.appaltoId, testo, QStringLiteral("<"));
        // Getting the id back unchanged is taken as no code found, and the field is emptied so
        // that the internal number does not go out.
        s.Set(QStringLiteral("locazione_nuova"), codice != testo ? codice : QString());
    }
    // Only the starting hour is used: planned day 2022-03-05 and band "08-10" give "05/03/2022
    // 08:00".
    if (!Vuoto(l[QStringLiteral("fascia_oraria")]))
        s.Set(QStringLiteral("NEW_fascia_oraria_prev"), giornoPrevisto(fine, QLatin1Char('/')) + QLatin1Char(' ') +
                                                            l[QStringLiteral("fascia_oraria")].left(2) +
                                                            QStringLiteral(":00"));
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

// valore is built before vuoto is considered, so callers slice columns that may be empty or
// malformed. That works because QString's left, mid and right accept short text, and the dash then
// replaces the result.
QString oTrattino(const QString &valore, bool vuoto)
{
    return vuoto ? QStringLiteral("-") : valore;
}

// The record shows a dash where a value is missing, so most steps here test for absence and leave
// present values as the record already has them.
void cavurdiano(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // The contact outcome holds its date in the first ten characters and its time in the last
    // five. The two are checked separately, so one can be a dash while the other is filled.
    const QString esito = l[QStringLiteral("esito_contatto")];
    s.Set(QStringLiteral("NEW_data_preavviso"), oTrattino(esito.left(10), !Fuzioni::IsData(esito.left(10))));
    s.Set(QStringLiteral("NEW_ora_preavviso"),
          oTrattino(esito.right(5), !Numerico(QString(esito.right(5)).remove(QLatin1Char(':')))));
    const QString fine = l[QStringLiteral("data_fine")], fascia = l[QStringLiteral("fascia_oraria")];
    s.Set(QStringLiteral("NEW_data_prevista"),
          oTrattino(giornoPrevisto(fine, QLatin1Char('/')), !Fuzioni::IsData(fine)));
    // The band is read as hours and minutes from its first four characters: "0830-1030" gives
    // 08:30.
    s.Set(QStringLiteral("NEW_ora_prevista"),
          oTrattino(fascia.left(2) + QLatin1Char(':') + fascia.mid(2, 2), Vuoto(fascia)));
    static const Conversione modi[] = {{"1", "S"}, {"2", "E"}, {"3", "T"}};
    // Passing through a whole number gives the table a plain digit to match, whatever decimals the
    // column carries. A mode outside 1 to 3 becomes a dash.
    s.Set(
        QStringLiteral("NEW_modo_preavviso"),
        Converti(modi, QString::number(qint64(Valore(l[QStringLiteral("modalita_preavviso")]))), QStringLiteral("-")));
    if (l[QStringLiteral("matricola_nuova")].isEmpty())
        s.Set(QStringLiteral("matricola_nuova"), QStringLiteral("-"));
    // Pairs the output field with the reading's column, because their names differ: the zero test
    // uses colonna, the dash goes to campo.
    const struct {
        const char *campo, *colonna;
    } numeri[] = {{"NEW_marca", "marca_nuova"}, {"NEW_modello", "modello_nuovo"}, {"NEW_classe", "classe_nuova"}};
    for (const auto &n : numeri)
        if (l.Intero(QLatin1String(n.colonna)) == 0)
            s.Set(QLatin1String(n.campo), QStringLiteral("-"));
    // Here field and column share one name, and the test is on the text: empty or exactly 0.
    for (const char *c : {"cifre_nuove", "anno_nuovo"}) {
        const QString v = l[QLatin1String(c)];
        if (v.isEmpty() || v == u"0")
            s.Set(QLatin1String(c), QStringLiteral("-"));
    }
    s.Set(QStringLiteral("NEW_ora_inizio"), l[QStringLiteral("ora_inizio")].left(5));
    // These three fields get a dash for every reading.
    for (const char *c : {"NEW_sistema_lettura_nuovo", "NEW_lista_materiali", "NEW_tipo_chiusura"})
        s.Set(QLatin1String(c), QStringLiteral("-"));
    if (Vuoto(l[QStringLiteral("nota")]))
        s.Set(QStringLiteral("nota"), QStringLiteral("-"));
    const QString base = Tr(l[QStringLiteral("extra")].left(15));
    // The number in each name is fixed by the kind of attachment, not by how many there are: 001
    // to 004 for the photos, 005 for code 01, 006 for a contact outcome. Photos 1 and 2 with code
    // 01 give base_001.jpg,base_002.jpg,base_005.pdf.
    QString allegati;
    if (l.Intero(QStringLiteral("flag_foto_1")) == 1)
        allegati += base + "_001.jpg";
    // A photo counts only when its flag is exactly 1, while hulm accepts any value other than 0.
    for (int i = 2; i <= 4; ++i)
        if (l.Intero(QStringLiteral("flag_foto_") + QString::number(i)) == 1)
            allegati += "," + base + "_00" + QString::number(i) + ".jpg";
    if (l[QStringLiteral("segn1")] == u"01")
        allegati += "," + base + "_005.pdf";
    if (!Vuoto(esito))
        allegati += "," + base + "_006.pdf";
    s.Set(QStringLiteral("NEW_nome_allegato"), allegati);
    s.Ricomponi();
}

void vobyAcquanew(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString segn1 = l[QStringLiteral("segn1")];
    // An absent code, whether empty or 0, goes out as KK.
    s.Set(QStringLiteral("NEW_codice_ind"), segn1.isEmpty() || segn1 == u"0" ? QStringLiteral("KK") : segn1);
    QString t = Fuzioni::GetDescrizioneSegnalazione(segn1);
    // Added before the note is joined, so the prefix stays at the front of the text.
    if (segn1 == u"51" || segn1 == u"00")
        t = "CARTOL - " + t;
    const QString nota = Tr(l[QStringLiteral("nota")]);
    // Capitals must come before the replacement, whose search text is in capitals and is matched
    // by case. "Casa chiusa" with note "Nota letturista - cane" gives "CASA CHIUSA Nota: CANE". A
    // note without a description before it is used as written.
    if (!nota.isEmpty())
        t = Vuoto(t) ? nota
                     : (t + QLatin1Char(' ') + nota)
                           .toUpper()
                           .replace(QStringLiteral("NOTA LETTURISTA - "), QStringLiteral("Nota: "));
    // Sized last, so that the 60 characters cover description and note together.
    s.Set(QStringLiteral("NEW_note_ritorno"), Riempi(t, "SD", 60));
    const QString fine = l[QStringLiteral("data_fine")];
    // Day and time band go together: without a planned day both fields are emptied, even if the
    // reading has a band.
    if (!Vuoto(fine)) {
        const QString giorno = giornoPrevisto(fine, QLatin1Char('/'));
        const QString fascia = l[QStringLiteral("fascia_oraria")];
        s.Set(QStringLiteral("fascia_oraria"), !giorno.isEmpty() && !fascia.isEmpty() ? fascia : QString());
        s.Set(QStringLiteral("data_fine"), giorno);
    } else {
        s.Set(QStringLiteral("fascia_oraria"), QString());
        s.Set(QStringLiteral("data_fine"), QString());
    }
    s.Ricomponi();
}

} // namespace

void RegistraPreavvisi_e_Appuntamenti(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_PELGASTRA"), pelgastra);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_MELBUR"), melbur);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_VEMBO_2021"), vembo2021);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_ILVO_CAVURDIANO"), cavurdiano);
    // The two sheet entries hand Scheda the record as it stands at that moment, so what a sheet
    // receives depends on which rules have already run on the same context.
    registro.Registra(QStringLiteral("crea_scheda_sostituzioni"),
                      [](ContestoRegola &ctx) { Scheda(ctx, QStringLiteral("sostituzioni"), ctx.record); });
    registro.Registra(QStringLiteral("crea_scheda_esito_preavviso"),
                      [](ContestoRegola &ctx) { Scheda(ctx, QStringLiteral("esito_preavviso"), ctx.record); });
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_VOBY_ACQUANEW"), vobyAcquanew);
}

} // namespace esportazione::regole
