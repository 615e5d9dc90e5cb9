/*
 * Turns the readings of a LETTURE table into INSERT lines and writes them as one file. A table of
 * columns drives the work: RigaTravaso picks the table for the chosen Tracciato, lists its names
 * with elencoColonne and runs valore over the same entries, so names and values stay in step.
 * valore draws on the ContestoRighe, on a column of the reading or on the outcome transcoding,
 * which relies on outcome tables loaded beforehand. ScriviStatement keeps the row order it is
 * given, so a caller that wants sequence order runs OrdinaPerSequenza first.
 */
#include "tools/migration/Travaso_Righe.h"

#include "platform/Paths.h"
#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "tools/migration/Esiti_Zux3_Trascodifica.h"

#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace migrazione {

namespace {

// How a column's value is made: from the work order, read as a number, as a literal, or derived.
enum class Tipo {
    Lavorazione,
    Appalto,
    Progressivo,
    IndiceFile,
    Numero,
    Testo,
    Periodicita,
    StatoContatore,
    Segn1,
    Nota,
    Editata,
    AppaltoPeriodo,
    StatoAttivoSigillato,
    Segn1Dulm,
    NotaDulm,
    Coordinata,
    Ente
};

// One target column. `sorgente` is the column of LETTURE it is read from; when empty, the value
// comes from the context, a constant or a transcoding that reads several columns itself.
struct Colonna {
    const char *nome;
    Tipo tipo;
    const char *sorgente = "";
};

// The order here is the order of both the column list and the values, so an entry is added or
// moved in one place. It is the whole-site layout and the base of the single-site one: a change
// reaches both unless colonneSitoSingolo replaces or drops that column.
const Colonna colonne[] = {
    {"lavorazione_id", Tipo::Lavorazione},
    {"appalto_id", Tipo::Appalto},
    {"progressivo", Tipo::Progressivo},
    {"sequenza", Tipo::Numero, "letsequenza"},
    {"stato", Tipo::Testo, "letstato"},
    {"carico", Tipo::Numero, "letcarico"},
    {"terminale", Tipo::Numero, "letterminale"},
    {"pdr", Tipo::Numero, "letpdr"},
    {"zona", Tipo::Numero, "letzona"},
    {"libro", Tipo::Numero, "letlibro"},
    {"pagina", Tipo::Numero, "letpagina"},
    {"codice_utente", Tipo::Numero, "letposizione"},
    {"utente", Tipo::Testo, "letutente"},
    {"ordine_vie", Tipo::Numero, "letordinevie"},
    {"ordine_civici", Tipo::Numero, "letordcivici"},
    {"ordine_utenti", Tipo::Numero, "letordineutenti"},
    {"indirizzo", Tipo::Testo, "letindirizzo"},
    {"civico", Tipo::Testo, "letcivico"},
    {"civico_nuovo", Tipo::Testo, "letnewciv"},
    {"barrato", Tipo::Testo, "letestcivico"},
    {"scala", Tipo::Testo, "letscala"},
    {"piano", Tipo::Testo, "letpiano"},
    {"interno", Tipo::Testo, "letinterno"},
    {"localita", Tipo::Testo, "letlocalita"},
    {"comune", Tipo::Testo, "letcomune"},
    {"cap", Tipo::Testo, "letcap"},
    {"provincia", Tipo::Testo, "letprovincia"},
    {"periodicita", Tipo::Periodicita, "letflagmensili"},
    {"fornitura", Tipo::Testo, "lettipofornitura"},
    {"misuratore", Tipo::Testo, "letsiglamis"},
    {"matricola", Tipo::Testo, "letplacca"},
    {"matricola_nuova", Tipo::Testo, "letnewmat"},
    {"cifre", Tipo::Testo, "letcifremis"},
    {"cifre_nuove", Tipo::Testo, "letnewcifremis"},
    {"anno", Tipo::Testo, "letannocontatore"},
    {"acc", Tipo::Testo, "letACC"},
    {"note", Tipo::Testo, "letnotecontatore"},
    {"note_nuove", Tipo::Testo, "letdescacc"},
    {"ubicazione", Tipo::Testo, "letubicazione"},
    {"stato_contatore", Tipo::StatoContatore, "letstatopdr"},
    {"lettura_precedente_ente", Tipo::Testo, "letletturapre"},
    {"data_lettura_precedente_ente", Tipo::Testo, "letdataletturapre"},
    {"letmin", Tipo::Testo, "LetMin"},
    {"letmax", Tipo::Testo, "letMax"},
    {"data_lettura", Tipo::Testo, "letdataletturafatta"},
    {"ora_lettura", Tipo::Testo, "letoralettura"},
    {"lettura", Tipo::Testo, "letletturafatta"},
    {"consumo", Tipo::Testo, "letconsumofatto"},
    {"segn1", Tipo::Segn1},
    {"flag", Tipo::Testo, "letflag"},
    {"nota", Tipo::Nota},
    {"tentativi", Tipo::Numero, "lettentativi"},
    {"editata_da_programma", Tipo::Editata, "lettureeditatadaprg"},
    {"numero_satelliti", Tipo::Numero, "letnumsatelliti"},
    {"latitudine", Tipo::Testo, "letlatitudine"},
    {"longitudine", Tipo::Testo, "letlongitudine"},
    {"indice_file", Tipo::IndiceFile},
    {"codice_ente", Tipo::Numero, "CodiceEnte"},
    {"numero_invio", Tipo::Numero, "letnuminvio"},
};

// The single-site statement: the whole-site columns without `note_nuove`, the note code from the
// DULM outcomes, one client and the contract by periodicity.
const std::vector<Colonna> &colonneSitoSingolo()
{
    // Built once, on the first call, and kept until the program ends, because Tabella holds a bare
    // pointer into it.
    static const std::vector<Colonna> c = [] {
        // Replacements keyed by target column name. They are looked up while walking `colonne`, so
        // a key that is not a column there has no effect.
        const QHash<QString, Colonna> diverse = {
            {"appalto_id", {"appalto_id", Tipo::AppaltoPeriodo, "letflagmensili"}},
            {"pdr", {"pdr", Tipo::Numero, "letposizione"}},
            {"stato_contatore", {"stato_contatore", Tipo::StatoAttivoSigillato, "letstatopdr"}},
            {"segn1", {"segn1", Tipo::Segn1Dulm}},
            {"nota", {"nota", Tipo::NotaDulm}},
            {"tentativi", {"tentativi", Tipo::Testo, "lettentativi"}},
            {"editata_da_programma", {"editata_da_programma", Tipo::Testo, "lettureeditatadaprg"}},
            {"latitudine", {"latitudine", Tipo::Coordinata, "letlatitudine"}},
            {"longitudine", {"longitudine", Tipo::Coordinata, "letlongitudine"}},
            {"codice_ente", {"codice_ente", Tipo::Ente}},
        };
        // A column without a replacement is copied as it is: `pdr` is read from letposizione here
        // instead of letpdr, while `zona` still comes from letzona.
        std::vector<Colonna> v;
        for (const Colonna &k : colonne)
            if (QLatin1String(k.nome) != QLatin1String("note_nuove"))
                v.push_back(diverse.value(k.nome, k));
        return v;
    }();
    return c;
}

// A pointer and a length that own nothing, so that the array and the vector can be walked alike;
// both outlive it because they are static.
struct Tabella {
    const Colonna *inizio;
    int numero;
};

Tabella tabellaDi(Tracciato t)
{
    if (t == Tracciato::SitoSingolo)
        return {colonneSitoSingolo().data(), int(colonneSitoSingolo().size())};
    return {colonne, int(std::size(colonne))};
}

// The column list as the old files have it: two blanks after "anno,", one blank after the last.
QString elencoColonne(Tabella t)
{
    QString e;
    for (int i = 0; i < t.numero; ++i) {
        const QString nome = t.inizio[i].nome;
        // The last position is tested before the name, so the list ends without a comma whichever
        // column comes last.
        e += nome + (i == t.numero - 1 ? " " : nome == "anno" ? ",  " : ", ");
    }
    return e;
}

// "R" is turned into "E"; other flags, the empty one included, pass unchanged.
QString periodicita(const QString &flag)
{
    return flag == "R" ? QStringLiteral("E") : flag;
}

// The match is exact, so a state outside the three, or in other letter case, gives an empty text.
// "CHIUSO" gives "C" with `conChiuso` and an empty text without it.
QString statoContatore(const QString &stato, bool conChiuso)
{
    static const QHash<QString, QString> stati = {{"CHIUSO", "C"}, {"ATTIVO", "A"}, {"SIGILLATO", "S"}};
    return !conChiuso && stato == "CHIUSO" ? QString() : stati.value(stato);
}

// The outcome reaches the reading only through the note: the VEMBO set maps no note code.
QString notaTrascodificata(const TabellaMdb &t, int r)
{
    const auto txt = [&](const char *c) { return t.Valore(r, c).value_or(QString()); };
    // `nota` goes in holding letnotaletturista and is written as the transcoding leaves it;
    // `segn1` is filled for the call and then dropped.
    QString segn1, nota = txt("letnotaletturista");
    TrascodificaEsitoVEMBOInZux4(txt("letesito"), txt("letsegn"), txt("letill"), txt("letina"), segn1, nota,
                                 txt("letACC"));
    return nota;
}

// The DULM set gives the note code and may change the note: both from one transcoding.
std::pair<QString, QString> esitoDulm(const TabellaMdb &t, int r)
{
    const auto txt = [&](const char *c) { return t.Valore(r, c).value_or(QString()); };
    QString segn1, nota = txt("letnotaletturista");
    TrascodificaEsitoDULMInZux4(txt("letesito"), txt("letsegn"), txt("letill"), txt("letina"), segn1, nota);
    return {segn1, nota};
}

// Gives the finished SQL text of one value, quotes included where it needs them; RigaTravaso only
// joins the results with commas.
QString valore(const Colonna &c, const TabellaMdb &t, int r, const ContestoRighe &ctx)
{
    const ValoreMdb v = c.sorgente[0] ? t.Valore(r, c.sorgente) : std::nullopt;
    switch (c.tipo) {
    case Tipo::Lavorazione:
        return ctx.lavorazioneId;
    case Tipo::Appalto:
        return "1";
    case Tipo::Progressivo:
        return ctx.progressivo;
    case Tipo::IndiceFile:
        return ctx.indiceFile;
    case Tipo::Numero:
        return NumeroMdb(v);
    case Tipo::Testo:
        return campo_txt(v);
    case Tipo::Periodicita:
        return campo_txt(periodicita(v.value_or(QString())));
    case Tipo::StatoContatore:
        return campo_txt(statoContatore(v.value_or(QString()), true));
    case Tipo::StatoAttivoSigillato:
        return campo_txt(statoContatore(v.value_or(QString()), false));
    case Tipo::AppaltoPeriodo:
        // The contract follows the converted flag: "R" and "E" both give 30, and anything else,
        // Null included, gives 27.
        return periodicita(v.value_or(QString())) == "E" ? "30" : "27";
    case Tipo::Segn1Dulm:
        // The transcoding runs twice per reading, here and for NotaDulm, each time from the
        // reading's own columns, so the two results belong together.
        return campo_txt(esitoDulm(t, r).first);
    case Tipo::NotaDulm:
        return campo_txt(esitoDulm(t, r).second);
    case Tipo::Coordinata:
        // A decimal comma would not be read as a decimal point by the database: "45,43" becomes
        // "45.43".
        return Fuzioni::TraApici(v.value_or(QString()).replace(',', '.'));
    case Tipo::Ente:
        // Written without quotes and empty by default, so a SitoSingolo context must set it, or
        // the statement would have a gap between two commas.
        return ctx.codiceEnte;
    case Tipo::Segn1:
        return campo_txt(QString());
    case Tipo::Nota:
        return campo_txt(notaTrascodificata(t, r));
    case Tipo::Editata:
        // Only exactly "S" counts as edited; Null gives 0.
        return v.value_or(QString()) == "S" ? "1" : "0";
    }
    return {};
}

} // namespace

QString campo_txt(const ValoreMdb &v)
{
    QString t = v.value_or(QString());
    // MySQL reads a backslash in a literal as an escape, hence the doubling. The quote is
    // replaced, not escaped, so the stored text differs from the source: D'Angelo is stored as
    // D^Angelo.
    t.replace('\\', "\\\\").replace('\'', '^');
    return "'" + t + "'";
}

QString NumeroMdb(const ValoreMdb &v)
{
    // The result goes into the statement without quotes, so a text that is not a number must
    // become "0" here.
    return v && Fuzioni::IsNumeric(*v) ? v->trimmed() : QStringLiteral("0");
}

std::optional<QString> TabellaQuotata(const QString &nome)
{
    // A table name cannot be bound as a parameter and is joined into the SQL text, hence the
    // narrow set of characters and at most one dot.
    static const QRegularExpression valido("^[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)?$");
    if (!valido.match(nome).hasMatch())
        return std::nullopt;
    // Database and table are quoted separately: zux.letture becomes `zux`.`letture`.
    return "`" + QString(nome).replace('.', "`.`") + "`";
}

QString RigaTravaso(const TabellaMdb &letture, int riga, const ContestoRighe &contesto)
{
    const Tabella t = tabellaDi(contesto.tracciato);
    QStringList valori;
    for (int i = 0; i < t.numero; ++i)
        valori << valore(t.inizio[i], letture, riga, contesto);
    return "INSERT INTO " + contesto.tabella + " ( " + elencoColonne(t) + " ) VALUES ( " + valori.join(',') + ");";
}

void OrdinaPerSequenza(TabellaMdb &t)
{
    // Compared as numbers, so 9 comes before 10, which text order would reverse. A Null or
    // non-numeric sequence counts as 0, and the stable sort leaves equal ones in the order they
    // were read.
    const int c = t.Colonna("letsequenza");
    std::stable_sort(t.righe.begin(), t.righe.end(), [c](const auto &a, const auto &b) {
        return NumeroMdb(a.value(c)).toDouble() < NumeroMdb(b.value(c)).toDouble();
    });
}

bool ScriviStatement(const QString &percorso, const TabellaMdb &letture, const ContestoRighe &contesto, QString &errore)
{
    // The whole text is built in memory before the file is touched. A table without readings gives
    // an empty file, which still counts as written.
    QByteArray testo;
    for (int r = 0; r < letture.righe.size(); ++r)
        testo += importazione::AdAnsi(RigaTravaso(letture, r, contesto)) + "\r\n";
    QString perche;
    if (platform::paths::writeWholeFile(percorso, testo, "ScriviStatement", &perche))
        return true;
    errore = percorso + ": " + perche;
    return false;
}

} // namespace migrazione
