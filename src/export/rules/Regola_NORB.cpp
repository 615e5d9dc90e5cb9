// NORB (fixed-width): refuses a reading value shipped with a not-read code, marks forced readings,
// meter changes and the reader's notes, writes the position as nine digits with a flag for a
// changed position, checks the digits and the serial, and writes both visits.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"

namespace esportazione::regole {

namespace {

// Swaps the roles of the two readings: lettura and data_lettura take the old meter's values from
// extra, while the value just read goes to NEW_lettura_cambio_contatore. The change is told by its
// own flag, so segn1 is blanked.
void cambioContatore(const RecordLettura &l, RecordFisso &r)
{
    const QString extra = l[QStringLiteral("extra")];
    r.Inserisci(QStringLiteral("segn1"), Spazi(2));
    r.Inserisci(QStringLiteral("NEW_cambio_contatore"), QStringLiteral("1"));
    // The old meter's last reading sits where the client's record of that length keeps it.
    r.Inserisci(QStringLiteral("lettura"),
                Riempi(Tr(extra.size() == 92 ? Car(extra, 86, 7) : Car(extra, 157, 7)), "N", 7));
    r.Inserisci(QStringLiteral("data_lettura"), Car(extra, 15, 8));
    r.Inserisci(QStringLiteral("NEW_lettura_cambio_contatore"), Riempi(l[QStringLiteral("lettura")], "N", 7));
    DataEMatricolaCambio(l, r);
}

// The flag stays "0" only when both coordinates equal what the record already held.
void posizione(const RecordLettura &l, RecordFisso &r)
{
    const QString lat = l[QStringLiteral("latitudine")], lon = l[QStringLiteral("longitudine")];
    // Without two numeric coordinates the record's position stays as it is, and so does the flag
    // the caller has set.
    if (!Numerico(Tr(lat)) || !Numerico(Tr(lon)))
        return;
    auto gia = [&](const char *campo) {
        // Brings the stored value to the nine-digit form for the comparison: 45.1234 loses its
        // point, gets six zeros and is cut to 451234000.
        return (Tr(r.Estrai(QLatin1String(campo))).remove(QLatin1Char('.')) + QStringLiteral("000000")).left(9);
    };
    const QString vLat = CoordinataNoveCaratteri(Tr(lat), 7, QString());
    // Each comparison must come before the write to the same field, or it would compare the new
    // value with itself. The caller sets the flag to 1; an equal latitude lowers it to 0 and a
    // different longitude raises it again.
    if (gia("latitudine") == vLat)
        r.Inserisci(QStringLiteral("NEW_flag_georef"), QStringLiteral("0"));
    r.Inserisci(QStringLiteral("latitudine"), vLat);
    const QString vLon = CoordinataNoveCaratteri(Tr(lon), 7, QString());
    if (gia("longitudine") != vLon)
        r.Inserisci(QStringLiteral("NEW_flag_georef"), QStringLiteral("1"));
    r.Inserisci(QStringLiteral("longitudine"), vLon);
}

void norb(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    // The trimmed code is stored back in the reading, so the helpers called later with it see the
    // same code as the tests here.
    l.Imposta(QStringLiteral("segn1"), Tr(l[QStringLiteral("segn1")]));
    const QString segn1 = l[QStringLiteral("segn1")], lettura = l[QStringLiteral("lettura")];
    // The check stands before any write to the record; arresta throws, so nothing below runs for
    // this reading.
    if (InElenco(QStringLiteral("|A|I|L|N|P|Q|Y|"), segn1) && Numerico(lettura))
        ctx.arresta(QStringLiteral("ERRORE"),
                    "Si sta inviando a NORB l'utenza con PDR=" + l[QStringLiteral("pdr")] +
                        " con Lettura Eseguita accompagnata con ESITO DI NON LETTURA\r\nPrendere nota del PDR e "
                        "correggere la segnalazione da EDITA LETTURA.\r\nSPEDIZIONE INTERROTTA");
    // The mark starts from the fourth attempt: 3 gives a blank, 4 gives 1.
    r.Inserisci(QStringLiteral("tentativi"),
                l.Intero(QStringLiteral("Tentativi")) > 3 ? QStringLiteral("1") : QStringLiteral(" "));
    if (!Numerico(lettura)) {
        r.Inserisci(QStringLiteral("NEW_mancata_lettura"), QStringLiteral("ML"));
        r.Inserisci(QStringLiteral("lettura"), QStringLiteral("0000000"));
    }
    // Must follow the zero filling above: for code C the old meter's reading then replaces the
    // zeros in lettura.
    if (segn1 == u"C")
        cambioContatore(l, r);
    NotaDelLetturista(l, r, QStringLiteral("NEW_flag_note_letturista"));
    // The note is taken from the record, as NotaDelLetturista left it, and the serial goes in
    // front so that it is not what gets lost at 30 characters. Without a new serial, code M is
    // withdrawn.
    if (segn1 == u"M") {
        const QString nuova = Tr(l[QStringLiteral("matricola_nuova")]);
        if (!nuova.isEmpty())
            r.Inserisci(QStringLiteral("nota"),
                        Riempi("NEW MAT[" + nuova + "] " + r.Estrai(QStringLiteral("nota")), "SD", 30));
        else
            r.Inserisci(QStringLiteral("segn1"), Spazi(2));
    }
    const QString flag = l[QStringLiteral("flag")];
    r.Inserisci(QStringLiteral("NEW_lettura_forzata"), LetturaForzata(flag));
    // The starting value posizione relies on; setting it after the call would mark every position
    // as changed.
    r.Inserisci(QStringLiteral("NEW_flag_georef"), QStringLiteral("1"));
    posizione(l, r);

    QString cifre = Tr(l[QStringLiteral("cifre_nuove")]);
    if (cifre.isEmpty())
        cifre = Tr(l[QStringLiteral("CIFRE")]);
    r.Inserisci(QStringLiteral("cifre_nuove"), Riempi(cifre, "N", 1));
    r.Inserisci(QStringLiteral("NEW_flag_cifre"), QStringLiteral("0"));
    const QString cifreNuove = l[QStringLiteral("cifre_nuove")];
    // The flag needs a numeric count that differs from the one on file: 5 on file and 7 read give
    // 1, while an empty new count ships the 5 with flag 0.
    if (cifreNuove != l[QStringLiteral("CIFRE")] && Numerico(cifreNuove))
        r.Inserisci(QStringLiteral("NEW_flag_cifre"), QStringLiteral("1"));

    r.Inserisci(QStringLiteral("NEW_flag_nuova_matricola_vuota_norb"), QStringLiteral("0"));
    // Applies only where the client has no serial on file.
    if (Vuoto(l[QStringLiteral("matricola")]) && !Vuoto(l[QStringLiteral("matricola_nuova")])) {
        r.Inserisci(QStringLiteral("NEW_nuova_matricola_vuota_norb"), l[QStringLiteral("matricola_nuova")]);
        r.Inserisci(QStringLiteral("NEW_flag_nuova_matricola_vuota_norb"), QStringLiteral("1"));
    }
    r.Inserisci(QStringLiteral("NEW_flag_cartolina"), segn1 == u"A" ? QStringLiteral("1") : QStringLiteral(" "));
    // Written last among the segn1 changes, so W also replaces the blank left for a code M without
    // serial. Code C is excluded because its segn1 must stay blank.
    if (segn1 != u"C" && flag == u"I")
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("W"));
    PassaggiInVisita(l, r);
}

} // namespace

void RegistraNORB(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:NORB"), norb);
}

} // namespace esportazione::regole
