// BIRGANO, VARMELOCCA_2019 and COMUNE_TAMBLO_MORVESSA (terminal answers), PUMI, YOZ and ILVO_ATO5
// (note codes, access codes, position, photo list): delimited records.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"

namespace esportazione::regole {

namespace {

// The reading's answers, both columns, by name; a later row of a name wins.
struct Risposte {
    QHash<QString, QString> descrizione, valore;
};

Risposte risposteLettura(qint64 idLettura)
{
    Risposte r;
    MySql::Recordset rs = LeggiPerRecord(1,
                                         QStringLiteral("select act_name, act_value, act_description from "
                                                        "letture_attivita where id_lettura=? order by id"),
                                         {idLettura}, QStringLiteral("risposte e valori della lettura"));
    for (; !rs.Eof(); rs.MoveNext()) {
        // insert replaces the value already stored under a name, so the order by id in the query
        // is what decides which row wins. Both tables are filled from the same row and always hold
        // the same names.
        r.descrizione.insert(rs.Txt(QStringLiteral("act_name")), rs.Txt(QStringLiteral("act_description")));
        r.valore.insert(rs.Txt(QStringLiteral("act_name")), rs.Txt(QStringLiteral("act_value")));
    }
    return r;
}

void birgano(ContestoRegola &ctx)
{
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    MySql::Recordset rs = LeggiPerRecord(1,
                                         QStringLiteral("select act_name, act_description from letture_attivita "
                                                        "where id_lettura=? order by id"),
                                         {ctx.lettura.Intero(QStringLiteral("id"))},
                                         QStringLiteral("letture del secondo e terzo registro"));
    QString seconda, terza;
    // Three answer names feed the second register and one the third. If several rows match, the
    // one with the highest id stays, even when its description is empty.
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nome = rs.Txt(QStringLiteral("act_name"));
        if (nome == u"lettura_reattiva" || nome == u"lettura_correttore" || nome == u"lettura_a2")
            seconda = rs.Txt(QStringLiteral("act_description"));
        else if (nome == u"lettura_a3")
            terza = rs.Txt(QStringLiteral("act_description"));
    }
    // A register without an answer leaves its column as the layout filled it.
    if (!Vuoto(seconda))
        s.Set(QStringLiteral("NEW_lettura2"), seconda);
    if (!Vuoto(terza))
        s.Set(QStringLiteral("NEW_lettura3"), terza);
    s.Ricomponi();
}

void varmelocca2019(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // The visit counts as carried out when a new serial number is present, whatever the reading
    // says.
    s.Set(QStringLiteral("NEW_eseguito"),
          l[QStringLiteral("matricola_nuova")].isEmpty() ? QStringLiteral("non eseguito") : QStringLiteral("eseguito"));
    if (!l[QStringLiteral("segn1")].isEmpty())
        s.Set(QStringLiteral("segn1"), "A-" + l[QStringLiteral("segn1")]);
    // The serial number found comes from the terminal's answers and is compared trimmed with the
    // expected one, so blanks alone are no difference. When they differ it is sent exactly as
    // answered.
    const QString trovata = AttivitaLettura(l.Intero(QStringLiteral("id"))).value(QStringLiteral("matricola"));
    if (Tr(l[QStringLiteral("matricola")]) != Tr(trovata))
        s.Set(QStringLiteral("NEW_matricola_trovata"), trovata);
    s.Ricomponi();
}

void tamblo(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // E alone gives R; an empty or any other outcome gives T.
    s.Set(QStringLiteral("NEW_EsitoRilevazione"),
          l[QStringLiteral("Lettura_Eseguita")] == u"E" ? QStringLiteral("R") : QStringLiteral("T"));
    // An access outside the table, or none, converts to an empty text and the column is not
    // written.
    static const Conversione accessi[] = {{"A", "3"}, {"P", "2"}, {"N", "1"}};
    const QString acc = Converti(accessi, l[QStringLiteral("acc_nuova")], QString());
    if (!acc.isEmpty())
        s.Set(QStringLiteral("NEW_Accessibilita"), acc);
    const qint64 luogo = l.Intero(QStringLiteral("locazione_nuova"));
    if (luogo > 0)
        s.Set(QStringLiteral("NEW_Posizionamento"), Fuzioni::GetCodiceLocazione(qint16(luogo)));
    const QString segn1 = l[QStringLiteral("segn1")];
    s.Set(QStringLiteral("NEW_funzionalita"), segn1 == u"I" || segn1 == u"03" ? QStringLiteral("NL")
                                              : segn1 == u"F"                 ? QStringLiteral("NM")
                                                                              : QStringLiteral("SI"));
    // The telephone is taken from the value column and the other answers from the description
    // column, which is why both are loaded. A question with no answer yields an empty text and
    // empties its column.
    const Risposte r = risposteLettura(l.Intero(QStringLiteral("id")));
    s.Set(QStringLiteral("NEW_CognomeNome"), r.descrizione.value(QStringLiteral("nominativo_contatto")));
    s.Set(QStringLiteral("NEW_RecapitoTelefonico"), r.valore.value(QStringLiteral("telefono_utente")));
    s.Set(QStringLiteral("NEW_RecapitoMail"), r.descrizione.value(QStringLiteral("email_utente")));
    s.Set(QStringLiteral("NEW_TipologiaUtilizzo"), r.descrizione.value(QStringLiteral("tipo_utenza")));
    s.Set(QStringLiteral("NEW_VerificaMatricola"), QStringLiteral("Si"));
    s.Set(QStringLiteral("NEW_VerificaSigillo"), r.descrizione.value(QStringLiteral("sigillo")));
    s.Set(QStringLiteral("NEW_ConsegnaIstanza"), r.descrizione.value(QStringLiteral("consegna_istanza")));
    s.Ricomponi();
}

// Groups the note codes into the client's three causes. A code in none of the lists returns an
// empty text, which pumi takes as the signal to try the second code. The bars around each code
// keep 1 distinct from 11.
QString causaPumi(const QString &codice)
{
    if (InElenco(QStringLiteral("|1|2|11|18|22|26|31|"), codice))
        return QStringLiteral("3");
    if (InElenco(QStringLiteral("|4|6|10|19|27|"), codice))
        return QStringLiteral("1");
    if (InElenco(QStringLiteral("|12|13|21|"), codice))
        return QStringLiteral("2");
    return {};
}

void pumi(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("NEW_Data_notifica"), QString());
    s.Set(QStringLiteral("NEW_tentativo_fallito"), QString());
    // The cause is worked out when there is no reading. The first code has precedence: with segn1
    // 5 and segn2 12 the first has no cause, and the second gives 2.
    if (l[QStringLiteral("lettura")].isEmpty()) {
        QString causa = causaPumi(l[QStringLiteral("segn1")]);
        if (causa.isEmpty())
            causa = causaPumi(l[QStringLiteral("segn2")]);
        s.Set(QStringLiteral("NEW_Causa_Mancata_Lettura"), causa);
    }
    // Works on a copy, since replace changes the string it is called on and the reading must keep
    // its slashes.
    auto trattini = [](const QString &d) { return QString(d).replace(QLatin1Char('/'), QLatin1Char('-')); };
    s.Set(QStringLiteral("data_lettura"), trattini(l[QStringLiteral("data_lettura")]));
    s.Set(QStringLiteral("data_primo_passaggio"),
          Riempi(trattini(l[QStringLiteral("data_primo_passaggio")]), "SD", 10));
    s.Set(QStringLiteral("ora_primo_passaggio"), Riempi(l[QStringLiteral("ora_primo_passaggio")], "SD", 8));
    // One coordinate at "-1,0" is enough to discard both, so a position never mixes two sources.
    // The replacement comes from extra, characters 183 to 197 for the latitude and 198 to 212 for
    // the longitude. If either is not a number, both columns are emptied.
    if (l[QStringLiteral("longitudine")] == u"-1,0" || l[QStringLiteral("latitudine")] == u"-1,0") {
        const QString extra = l[QStringLiteral("extra")];
        const QString lat = Car(extra, 183, 15), lon = Car(extra, 198, 15);
        const bool numeri = Numerico(lat) && Numerico(lon);
        s.Set(QStringLiteral("latitudine"), numeri ? Tr(lat) : QString());
        s.Set(QStringLiteral("longitudine"), numeri ? Tr(lon) : QString());
    }
    s.Ricomponi();
}

void yoz(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    QString nota = l[QStringLiteral("nota")];
    const QString segn1 = l[QStringLiteral("segn1")];
    if (segn1 == u"33") {
        static const Conversione consumi[] = {{"A", "CONSUMO ALTO "},
                                              {"B", "CONSUMO BASSO "},
                                              {"N", "CONSUMO NULLO "},
                                              {"I", "CONSUMO NEGATIVO "},
                                              {"G", "CONSUMO NEGATIVO "}};
        nota = Converti(consumi, l[QStringLiteral("flag")], QString()) + nota;
    }
    static const Conversione accessi[] = {{"A", "A"}, {"N", "NA"}, {"P", "PA"}};
    // The new access is tried first, then the known one, and ND is the last resort: no new access
    // with ACC N gives NA. The column therefore never goes out empty.
    QString accesso = Converti(accessi, l[QStringLiteral("acc_nuova")], QString());
    if (accesso.isEmpty())
        accesso = Converti(accessi, l[QStringLiteral("ACC")], QStringLiteral("ND"));
    // The converted code replaces the letter in the reading too, so any test on the original
    // letter has to come before this line.
    l.Imposta(QStringLiteral("acc_nuova"), accesso);
    // The first 8 characters of the new serial number are taken and then trimmed. The note follows
    // the bracket with no blank between.
    if (segn1 == u"34")
        nota = "MATRICOLA CORRETTA [" + Tr(l[QStringLiteral("matricola_nuova")].left(8)) + "]" + nota;
    // Stored in both places once it is final, so that the reading and the record hold the same
    // note.
    l.Imposta(QStringLiteral("nota"), nota);
    s.Set(QStringLiteral("nota"), nota);
    s.Set(QStringLiteral("acc_nuova"), accesso);
    s.Ricomponi();
}

void ilvoAto5(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString segn1 = Tr(l[QStringLiteral("segn1")]);
    s.Set(QStringLiteral("NEW_segn1"), Tr(Fuzioni::GetDescrizioneSegnalazione(l[QStringLiteral("segn1")])));
    // Both columns are emptied first and refilled below just with usable values. With codes 32 and
    // 34 they stay empty whatever position was recorded.
    s.Set(QStringLiteral("latitudine"), QString());
    s.Set(QStringLiteral("longitudine"), QString());
    if (segn1 != u"32" && segn1 != u"34")
        for (const char *c : {"latitudine", "longitudine"}) {
            // Each coordinate is judged alone, unlike in pumi: one that is not a number or is
            // "-1,0" stays empty without affecting the other.
            const QString v = Tr(l[QLatin1String(c)]);
            if (Numerico(v) && v != u"-1,0")
                s.Set(QLatin1String(c), ConPunto(v));
        }
    // User 1234 read on 5 March 2024 at 08:15:30 gives 1234_20240305081530, with nothing between
    // date and time. The photo names in the record are built from it.
    const QString base = QString::number(l.Intero(QStringLiteral("codice_utente"))) + QLatin1Char('_') +
                         FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("yyyyMMdd")) +
                         FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HHmmss"));
    // Photos 1 and 3 give the base with _1.jpg, a comma, and the base with _3.jpg. With no flag at
    // 1 the column is written empty.
    QString foto;
    if (l.Intero(QStringLiteral("flag_foto_1")) == 1)
        foto = base + "_1.jpg";
    for (int i = 2; i <= 3; ++i)
        if (l.Intero(QStringLiteral("flag_foto_") + QString::number(i)) == 1)
            foto += "," + base + "_" + QString::number(i) + ".jpg";
    s.Set(QStringLiteral("NEW_foto"), foto);
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

} // namespace

void RegistraDelimitati_Risposte_e_Codici(RegistroRegole &registro)
{
    // Each function handles one record and takes what it needs from the context it is given, so
    // the order of these lines has no effect on the result.
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_BIRGANO"), birgano);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_VARMELOCCA_2019"), varmelocca2019);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_COMUNE_TAMBLO_MORVESSA"), tamblo);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_PUMI"), pumi);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_YOZ"), yoz);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_ILVO_ATO5"), ilvoAto5);
}

} // namespace esportazione::regole
