// TIBO_GAS, WUQ, TIBO_AM/TIBO_ACQUA (delimited, each joined without the last separator) and TIBO
// (fixed-width).

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "startup/main_prg_Globali.h"

namespace esportazione::regole {

namespace {

// Each rule adjusts one client's line in ctx.record from the reading: codes are translated, blanks
// filled in or cleared, and some values cut by position out of the reading's "extra" text. The
// delimited rules set named fields and join them at the end, whereas tibo inserts straight into
// fixed positions. The sheet in wuq is made from the joined record, so it has to come after the
// joining. In tiboAm the reading itself may change as well as the record.
void tiboGas(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString segn1 = l[QStringLiteral("segn1")], extra = l[QStringLiteral("extra")];
    if (segn1 == u"Z03")
        s.Set(QStringLiteral("NEW_ModalitaAlternativaLettura"), QStringLiteral("X"));
    s.Set(QStringLiteral("NEW_LetturaEseguita"),
          Vuoto(l[QStringLiteral("lettura")]) ? QStringLiteral("N") : QStringLiteral("E"));
    // Blank codes and "0" must be kept out of the searches below: an empty string is found in any
    // text, and "0" occurs inside "Z02", so both would set the fields.
    if (!Vuoto(segn1) && Tr(segn1) != u"0") {
        // A plain substring search, as the client's lists have always been read.
        if (QStringLiteral("Z02Z13Z14Z15Z35Z39Z40Z52").contains(segn1))
            s.Set(QStringLiteral("NEW_CausaPDRANL"), QStringLiteral("2"));
        if (QStringLiteral("Z15Z35Z38Z40").contains(segn1))
            s.Set(QStringLiteral("NEW_Cartolina"), QStringLiteral("X"));
    }
    s.Set(QStringLiteral("NEW_TelefonoUtenteU"), Tr(Car(extra, 352, 14)));
    // Phone, latitude and longitude lie one after the other: 352 + 14 = 366 and 366 + 12 = 378.
    // The latitude decides for both coordinates; when it is blank neither is written.
    if (!Vuoto(Car(extra, 366, 12))) {
        s.Set(QStringLiteral("latitudine"), Tr(Car(extra, 366, 12)));
        s.Set(QStringLiteral("longitudine"), Tr(Car(extra, 378, 12)));
    }
    // The marker "#123#" is emptied rather than sent to the client.
    if (Tr(l[QStringLiteral("Matricola_Correttore")]) == u"#123#")
        s.Set(QStringLiteral("matricola_correttore"), QString());
    // A new access code already present is kept. Otherwise the old one is translated, and one
    // without a translation becomes "ND".
    if (l[QStringLiteral("acc_nuova")].isEmpty())
        s.Set(QStringLiteral("acc_nuova"),
              CodiceAccesso(l[QStringLiteral("ACC")], {QStringLiteral("A"), QStringLiteral("NA"), QStringLiteral("PA")})
                  .value_or(QStringLiteral("ND")));
    if (Tr(l[QStringLiteral("scala")]).toUpper() == u"SC.NT")
        s.Set(QStringLiteral("scala"), QStringLiteral("SC.NTO"));
    // A numeric reading without an anomaly still needs a code, and gets "Z00". Without a number
    // the field stays as it was.
    if ((segn1 == u"0" || segn1.isEmpty()) && Numerico(l[QStringLiteral("lettura")]))
        s.Set(QStringLiteral("segn1"), QStringLiteral("Z00"));
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

void wuq(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // The comma and space are added even when number and suffix are empty: "VIA ROMA", "12" and
    // "B" give "VIA ROMA, 12 B".
    s.Set(QStringLiteral("indirizzo"), l[QStringLiteral("indirizzo")] + ", " + l[QStringLiteral("civico")] +
                                           QLatin1Char(' ') + l[QStringLiteral("barrato")]);
    if (Vuoto(l[QStringLiteral("lettura")])) {
        s.Set(QStringLiteral("lettura"), QString());
        s.Set(QStringLiteral("NEW_lettura_misuratore"), QString());
    }
    // A serial held more than once in the stock is not taken as found.
    MySql::Recordset rs;
    // When the lookup does not succeed, no stock field is written.
    if (DatiMagazzino(l[QStringLiteral("matricola_nuova")], -1, rs))
        ScriviDatiMagazzino(rs, s);
    // Join first: the sheet below receives ctx.record as its text.
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
    Scheda(ctx, QStringLiteral("sostituzioni_wuq"), ctx.record);
}

void tibo(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    if (!Vuoto(l[QStringLiteral("Nota")]))
        r.Inserisci(QStringLiteral("NEW_I_Note_Contatore"), QStringLiteral("*"));
    const QString segn1 = l[QStringLiteral("segn1")];
    // The field is twelve characters wide in both cases here. Zero and non-numeric codes are
    // blanked, 14 is rewritten as a padded "04", and other numbers pass unchanged.
    if (segn1 == u"0" || !Numerico(segn1))
        r.Inserisci(QStringLiteral("segn1"), Spazi(12));
    if (segn1 == u"14")
        r.Inserisci(QStringLiteral("segn1"), Riempi(QStringLiteral("04"), "N", 12));
    // Eight spaces overwrite whatever the layout had put there for a missing reading.
    if (Vuoto(l[QStringLiteral("lettura")]))
        r.Inserisci(QStringLiteral("lettura"), Spazi(8));
}

// The photo of TIBO_AM by the photos the reading has; none of the listed sets names the serial.
QString fotoTiboAm(const RecordLettura &l, const QString &matricola)
{
    static const struct {
        const char *presenti, *nome;
    } nomi[] = {{"111", "001_3.jpg"}, {"100", "101_1.jpg"}, {"010", "201_1.jpg"}, {"001", "301_1.jpg"},
                {"101", "131_2.jpg"}, {"011", "231_2.jpg"}, {"110", "121_2.jpg"}};
    // The key has one digit per photo flag, in order: photos 1 and 3 give "101" and so
    // "131_2.jpg". The table covers the seven combinations with at least one photo, which leaves
    // only "000" to fall back on the serial.
    QString chiave;
    for (int i = 1; i <= 3; ++i)
        chiave +=
            l.Intero(QStringLiteral("flag_foto_") + QString::number(i)) == 1 ? QLatin1Char('1') : QLatin1Char('0');
    for (const auto &n : nomi)
        if (chiave == QLatin1String(n.presenti))
            return QString::fromLatin1(n.nome);
    return matricola;
}

void tiboAm(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString extra = l[QStringLiteral("extra")];
    const bool vesk = main_prg::Azienda == u"VESK"; // that installation's records are five characters longer
    // Both cuts from "extra" follow the same five-character shift: 177 becomes 182 here, and 229
    // becomes 234 for the pdr below. A change to one layout must be made in both places.
    const QString matricola = Tr(vesk ? Car(extra, 182, 20) : Car(extra, 177, 20));
    s.Set(QStringLiteral("Matricola"), matricola);
    s.Set(QStringLiteral("NEW_fotografia"),
          main_prg::ftp_dir + "get_foto.php?progressivo=" + QString::number(l.Intero(QStringLiteral("Progressivo"))) +
              "&sequenza=" + QString::number(l.Intero(QStringLiteral("sequenza"))) +
              "&id_foto=" + fotoTiboAm(l, matricola));
    // A code that has no translation leaves "acc" as the record has it, instead of emptying it.
    if (!l[QStringLiteral("acc_nuova")].isEmpty())
        if (auto c = CodiceAccesso(l[QStringLiteral("acc_nuova")], AccessoCifra))
            s.Set(QStringLiteral("acc"), *c);
    if (!l[QStringLiteral("cifre_nuove")].isEmpty())
        s.Set(QStringLiteral("cifre"), l[QStringLiteral("cifre_nuove")]);
    const QString segn1 = l[QStringLiteral("segn1")];
    if ((segn1 == u"0" || segn1.isEmpty()) && Numerico(l[QStringLiteral("lettura")]))
        s.Set(QStringLiteral("segn1"), QStringLiteral("Z00"));
    s.Set(QStringLiteral("pdr"), Tr(vesk ? Car(extra, 234, 100) : Car(extra, 229, 100)));
    QString nota = Tr(l[QStringLiteral("Nota")]);
    if (!nota.isEmpty()) {
        // One leading dash is removed and the rest trimmed, so "- cover broken" becomes "cover
        // broken". A note of just "-" is written as empty.
        if (nota.startsWith(QLatin1Char('-')))
            nota = Tr(nota.mid(1));
        s.Set(QStringLiteral("nota"), nota);
    }
    const QString ubicazione = Tr(l[QStringLiteral("ubicazione_nuova")]);
    if (!ubicazione.isEmpty())
        s.Set(QStringLiteral("note"),
              QString(ubicazione).replace(QStringLiteral("ST/MC"), QStringLiteral("STRA/MARC")));
    // A user code of zero is sent as an empty field.
    if (l.Intero(QStringLiteral("codice_utente")) == 0)
        s.Set(QStringLiteral("codice_utente"), QString());
    const QString lettura = l[QStringLiteral("lettura")];
    // Only a reading with a decimal point is converted. It is stored back in the reading first and
    // the field copied from there, so the two agree.
    if (lettura.contains(QLatin1Char('.'))) {
        l.Imposta(QStringLiteral("lettura"), ConVirgola(lettura));
        s.Set(QStringLiteral("lettura"), l[QStringLiteral("lettura")]);
    }
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

} // namespace

// The "inline:" prefix is part of each key.
void RegistraTIBO(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:TIBO_GAS"), tiboGas);
    registro.Registra(QStringLiteral("inline:WUQ"), wuq);
    registro.Registra(QStringLiteral("inline:TIBO"), tibo);
    registro.Registra(QStringLiteral("inline:TIBO_AM"), tiboAm);
}

} // namespace esportazione::regole
