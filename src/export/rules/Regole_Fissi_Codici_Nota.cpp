// Fixed-width rules: ACQUE_GAMBRUZI/ACQUE_GAMBRUZI_2019 (message from the note code, time band,
// notice outcome), ILVO VASTRONE (missed reading, meter change, position, visits), DAMPOL (photo
// names), BRISVATO_FRIZU (note code conversion) and BRISVATO_KULB (consumption, new note).

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "shared/text/Fuzioni_Numeri.h"

namespace esportazione::regole {

namespace {

// Reads come from the reading and writes go to the fixed-width record. The message m is chosen by
// a chain of separate ifs, not else-ifs, so a later match replaces an earlier one and their order
// is the priority. Readings with periodicita "S" leave before any write, so their record stays as
// it came in.
void acqueGambruzi(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    if (l[QStringLiteral("periodicita")] == u"S")
        return;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString segn1 = l[QStringLiteral("segn1")];
    const qint64 luogo = l.Intero(QStringLiteral("locazione_nuova"));
    // Kept as a lambda so the database lookup runs only for the readings that need a place text.
    auto testoLuogo = [&] {
        return MySql::Get_locazione_codificata(ctx.appaltoId, QString::number(luogo), QStringLiteral("<"));
    };
    QString m;
    if (segn1 == u"010" || segn1 == u"011")
        m = l[QStringLiteral("Nota")];
    // Code 012 sends a zero reading and puts the new serial number followed by seven zeros in the
    // message: serial 12345 gives "123450000000".
    if (segn1 == u"012") {
        r.Inserisci(QStringLiteral("lettura"), QStringLiteral("0000000"));
        m = l[QStringLiteral("matricola_nuova")] + QStringLiteral("0000000");
    }
    if (segn1 == u"032")
        m = testoLuogo();
    if (segn1 == u"033")
        m = "CIFRE: " + Tr(l[QStringLiteral("cifre_nuove")]).left(1);
    // The Autolettura flag alone is enough, whatever the code, and it replaces a message chosen
    // above. The zero reading written for 012 stays.
    if (segn1 == u"041" || segn1 == u"042" || l.Intero(QStringLiteral("Autolettura")) == 1)
        m = QStringLiteral("Autolettura cliente");
    if (segn1 == u"31")
        m = l[QStringLiteral("indirizzo_nuovo")] + QLatin1Char(' ') + l[QStringLiteral("Civico_Nuovo")];
    // A nonzero new place outranks all the messages above and forces code 032 into the record. The
    // local segn1 keeps the code of the reading, so the tests above are not affected.
    if (luogo != 0) {
        r.Inserisci(QStringLiteral("Segn1"), QStringLiteral("032"));
        m = testoLuogo();
    }
    const QString flag = l[QStringLiteral("flag")];
    if (flag == u"I" || flag == u"A")
        r.Inserisci(QStringLiteral("Segn1"), QStringLiteral("004"));
    if (Vuoto(l[QStringLiteral("lettura")]))
        r.Inserisci(QStringLiteral("lettura"), QStringLiteral("0000000"));
    // Without a new serial number the current one is written, so the field doesn't depend on a
    // meter change having been recorded.
    const QString nuova = l[QStringLiteral("matricola_nuova")];
    r.Inserisci(QStringLiteral("matricola_nuova"),
                Riempi(nuova.isEmpty() ? l[QStringLiteral("matricola")] : nuova, "N", 11));
    r.Inserisci(QStringLiteral("NEW_NewMessaggio"), m);
    r.Inserisci(QStringLiteral("NEW_Spazi_vuoti"), Spazi(34));
    // Reads the code back from the record, not from the reading, so it must follow the overrides:
    // a 032 or 004 written above survives, and only a remaining "000" becomes three blanks.
    if (r.Estrai(QStringLiteral("Segn1")) == u"000")
        r.Inserisci(QStringLiteral("Segn1"), Spazi(3));
    const QString cifre = l[QStringLiteral("cifre_nuove")];
    if (!cifre.isEmpty())
        r.Inserisci(QStringLiteral("cifre"), Riempi(cifre, "SD", 3));
    // "0812" gives "08:00:00", "-" and "12:00:00". With no time band the three fields are left
    // untouched.
    const QString fascia = l[QStringLiteral("fascia_oraria")]; // two two-digit hours
    if (!fascia.isEmpty()) {
        r.Inserisci(QStringLiteral("NEW_fascia_da"), fascia.left(2) + QStringLiteral(":00:00"));
        r.Inserisci(QStringLiteral("NEW_filler"), QStringLiteral("-"));
        r.Inserisci(QStringLiteral("NEW_fascia_a"), fascia.right(2) + QStringLiteral(":00:00"));
    }
    // One text holds both date and time: its first ten characters are the date, and five further
    // on are the time. The outcome is written only when this text is present.
    const QString esito = l[QStringLiteral("data_effettiva_preavviso")];
    if (!esito.isEmpty()) {
        r.Inserisci(QStringLiteral("NEW_data_esito_comunicazione"), esito.left(10));
        r.Inserisci(QStringLiteral("NEW_ora_esito_comunicazione"), Car(esito, 12, 5));
        r.Inserisci(QStringLiteral("NEW_esito_comunicazione"), Tr(l[QStringLiteral("stato_preavviso")]));
    }
}

// Works on the reading by reference: the trimmed segn1 is stored back, so the comparisons below,
// the helpers given l and later users of the reading see it without padding.
void ilvoVastrone(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    l.Imposta(QStringLiteral("segn1"), Tr(l[QStringLiteral("segn1")]));
    const QString extra = l[QStringLiteral("extra")];
    // A reading that is empty or not a number is marked "ML" and sent as zeros.
    if (!Numerico(l[QStringLiteral("lettura")])) {
        r.Inserisci(QStringLiteral("NEW_mancata_lettura"), QStringLiteral("ML"));
        r.Inserisci(QStringLiteral("lettura"), QStringLiteral("0000000"));
    }
    // Blanks the code in the record only; the reading keeps "C".
    if (l[QStringLiteral("segn1")] == u"C")
        r.Inserisci(QStringLiteral("segn1"), Spazi(2));
    // On a meter change the reading moves to its own field and the ordinary one is zeroed, while
    // the reading date is replaced by eight characters taken from extra. The value is taken from
    // l, so zeroing the record field doesn't lose it.
    if (!Vuoto(l[QStringLiteral("matricola_nuova")])) {
        r.Inserisci(QStringLiteral("NEW_flag_cambio_contatore"), QStringLiteral("1"));
        r.Inserisci(QStringLiteral("NEW_lettura_cambio_contatore"), Riempi(l[QStringLiteral("lettura")], "N", 7));
        r.Inserisci(QStringLiteral("lettura"), QStringLiteral("0000000"));
        r.Inserisci(QStringLiteral("data_lettura"), Car(extra, 15, 8));
        DataEMatricolaCambio(l, r);
    }
    NotaDelLetturista(l, r, QStringLiteral("NEW_flag_variazione_nota"));
    r.Inserisci(QStringLiteral("codice_impianto"), Car(extra, 47, 3));
    r.Inserisci(QStringLiteral("NEW_lettura_forzata"), LetturaForzata(l[QStringLiteral("flag")]));
    // The position is written as a pair: if either coordinate is missing, both fields keep what
    // they had.
    const QString lat = Tr(l[QStringLiteral("latitudine")]), lon = Tr(l[QStringLiteral("longitudine")]);
    if (!lat.isEmpty() && !lon.isEmpty()) {
        r.Inserisci(QStringLiteral("latitudine"), CoordinataNoveCaratteri(lat, 6, QStringLiteral(".")));
        r.Inserisci(QStringLiteral("longitudine"), CoordinataNoveCaratteri(lon, 6, QStringLiteral(".")));
    }
    // Comes after NotaDelLetturista, so when new digits exist this tag is the last text written to
    // nota: 5 gives "[NUOVE_CIFRE:5]".
    const QString cifre = Tr(l[QStringLiteral("cifre_nuove")]);
    if (!cifre.isEmpty())
        r.Inserisci(QStringLiteral("nota"), "[NUOVE_CIFRE:" + Riempi(cifre, "N", 1) + "]");
    // Must stay after the blanking of "C", so that a flagged reading goes out with "W" whatever
    // its code was.
    const QString flag = l[QStringLiteral("flag")];
    if (flag == u"I" || flag == u"G")
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("W"));
    PassaggiInVisita(l, r);
}

void dampol(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    // Taken from the record rather than from the reading, so the photo names carry the date
    // exactly as the record shows it.
    const QString data = r.Estrai(QStringLiteral("data_lettura"));
    // The photo number picks both the target field and the name's ending: pdr 123, date 20240105
    // and photo 2 put "123_20240105_2.jpg" in NEW_FOTO2.
    for (int n : FotoPresenti(l))
        r.Inserisci(QStringLiteral("NEW_FOTO") + QString::number(n), l[QStringLiteral("pdr")] + QLatin1Char('_') +
                                                                         data + QLatin1Char('_') + QString::number(n) +
                                                                         QStringLiteral(".jpg"));
}

void brisvatoFrizu(ContestoRegola &ctx)
{
    RecordFisso r(ctx.record, ctx.tracciato);
    // The keys of the table below have no padding, so the fixed-width field is trimmed before the
    // search. A blank code returns early and leaves the field as it is.
    const QString codice = Tr(r.Estrai(QStringLiteral("segn1")));
    if (codice.isEmpty())
        return;
    static const Conversione codici[] = {{"PER", "PERD"}, {"VAL", "VALI"}, {"GCO", "GCON"}, {"CAR", "CART"},
                                         {"SGO", "SGOK"}, {"SGK", "SGKO"}, {"ILL", "ILLE"}, {"FER", "FERM"},
                                         {"AVV", "AVVI"}, {"ANN", "ANNU"}};
    r.Inserisci(QStringLiteral("Segn1"), Converti(codici, codice, QString()));
}

void brisvatoKulb(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    // The current reading comes from the record, as laid out for the client, the previous one from
    // the reading's own data.
    const QString lettura = Tr(r.Estrai(QStringLiteral("lettura")));
    const QString precedente = Tr(l[QStringLiteral("lettura_precedente_ente")]);
    // Consumption is computed only when both values are numbers, and it is never negative: 150
    // after 120 gives 30, 100 after 120 gives 0. Otherwise ValoreNonUsabile receives the field
    // name and both texts.
    if (Numerico(lettura) && Numerico(precedente)) {
        const double consumo = qMax(0.0, Valore(lettura) - Valore(precedente));
        r.Inserisci(QStringLiteral("NEW_ValoreConsumo"), Riempi(Fuzioni::NumeroInTesto(consumo), "N", 11));
    } else {
        ValoreNonUsabile(ctx, QStringLiteral("NEW_ValoreConsumo"), lettura + " - " + precedente);
    }
    const QString nuova = Tr(l[QStringLiteral("note_nuove")]);
    if (!nuova.isEmpty()) {
        // A new note equal to the old one is no change, so the field is emptied. Apostrophes are
        // dropped from the old note before comparing.
        if (Tr(l[QStringLiteral("NOTE")]).remove(QLatin1Char('\'')) == nuova) {
            r.Inserisci(QStringLiteral("note_nuove"), QString());
        } else {
            // What follows a leading part in brackets and one blank.
            const qsizetype chiusa = nuova.indexOf(QLatin1Char(')'));
            // In "(A1) cancello" the bracket closes at index 3, so the text is taken from index 5:
            // "cancello". A note without a closing bracket leaves the field empty.
            r.Inserisci(QStringLiteral("note_nuove"), chiusa < 0 ? QString() : nuova.mid(chiusa + 2));
        }
    }
    // The two trailing blanks bring the code to four characters. Other codes pass unchanged.
    if (Tr(r.Estrai(QStringLiteral("segn1"))) == u"CAR")
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("01  "));
}

} // namespace

// The rules sit in an unnamed namespace, so other files reach them only through these
// registrations; a rule added above does nothing until it has a key here.
void RegistraFissi_Codici_Nota(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:ACQUE_GAMBRUZI"), acqueGambruzi);
    registro.Registra(QStringLiteral("inline:ILVO VASTRONE"), ilvoVastrone);
    registro.Registra(QStringLiteral("inline:DAMPOL"), dampol);
    registro.Registra(QStringLiteral("inline:BRISVATO_FRIZU"), brisvatoFrizu);
    registro.Registra(QStringLiteral("inline:BRISVATO_KULB"), brisvatoKulb);
}

} // namespace esportazione::regole
