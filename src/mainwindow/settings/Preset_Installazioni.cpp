/*
 * Offers the list of installation codes and looks up the connection values of one code in an
 * ini-style file. The file is read again on each request, so an edit counts at the next call and
 * no parsed copy is kept in memory. leggiFile turns the text into ordered sections of raw key and
 * value pairs, and preset then maps the pairs of one section onto the optional fields of Preset.
 * Unreadable or odd input is logged and skipped, and the caller sees it only as a missing preset
 * or field.
 */
#include "mainwindow/settings/Preset_Installazioni.h"

#include "platform/Paths.h"
#include "startup/main_prg_Log.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QPair>

namespace configurazione {

namespace {

// The order of the list on the screen.
const QStringList codiciProgramma = {
    "TIGLEMO",
    "VUX",
    "TESK",
    "VOBY",
    "BASE",
    "DAMPOL",
    "COOPTORNELVIO",
    "DEMO",
    "DULM",
    "BRUV",
    "DORVASCO",
    "DORVASCO_LOPU",
    "LE VARNESSIO",
    "LINEA_BULMO",
    "BORVUNTA",
    "DOBRU",
    "MULVO",
    "DRASSEL",
    "NORB",
    "VORBASMUNDI",
    "VOLGRA_2",
    "GPS",
    "RUVI",
    "BRUK",
    "BRAMVOLDERISCO",
    "MARSKO",
    "FRUSMALTE",
    "VELMUDA",
    "MIRBO",
    "SLOM",
    "TRIZEL_GOSTAVEMI",
    "DRULA",
    "XZ",
    "BELLORINO",
    "GRAVUNDO",
    "VESK",
    "TURVANELO",
    "CUVELSTO2000",
    "CUVELSTO2000_TEST",
    "GRUVO",
    "MENDUVA",
    "COOPERATIVA_GLENK",
    "BOVINTA_ENERGIA",
    "VENDRUSA",
    "MORZ_ACQUE",
    "SOLVIRO_PA",
    "SOMBREL_SPA",
    "U7U",
    "GALZO",
    "QAJ",
    "DELSUR",
    "GULVARO",
    "CONSORZIO_FALBENO",
    "WUZ",
    "TRUMELA",
    "TAVREK",
    "TRUMELA_TEST",
    "TELBU",
    "ILVOVASTRONE",
    "TRUMELA_GOOGLE",
    "VEMBO",
    "PLOMBASTREVI",
    "VULPEN",
    "BOFU",
    "HOVU",
    "GORVIL",
    "VUX_GOOGLE",
    "GREMO",
    "PLIMBO",
    "BIRGANO",
    "GREMO2020",
    "WUQ",
    "DRIBOSA",
    "NORB_GOOGLE",
    "PRUV",
    "GORB",
    "GASTELVOMBRE",
    "FRUSMALTE_GOOGLE",
    "COMUNE_PESK",
    "ZUX_TEST_CLOUD",
    "VYQ_TEST",
    "VYQ_PROD",
    "XZ_TEST",
    "XZ_PROD",
    "DULM_PROD",
    "DULM_TEST",
    "GULVARO_TEST",
    "GULVARO_PROD",
    "NORB_PROD",
    "TRESK_SERVIZI_2023_TEST",
    "TRESK_SERVIZI_2023",
    "PELGASTRA_TEST",
    "PELGASTRA_PROD",
    "GRAVUNDO_TEST",
    "GRAVUNDO_PROD",
    "DORVASCO_TEST",
    "ILVOVASTRONE_TEST",
    "TESK_COLLAUDO",
};

// Added to a code to name its developer section: "DEMO" becomes "DEMO:sviluppo". CodiciPiattaforma
// uses the same suffix to keep those sections off the list.
const QString SuffissoSviluppo = QStringLiteral(":sviluppo");

// Ties each file key to the Preset member it fills, so a new key needs a row here and a member
// there. Keys are written in lower case because leggiFile lowers the key before the comparison.
const std::pair<const char *, std::optional<QString> Preset::*> campi[] = {
    {"dsn", &Preset::dsnMain},      {"database", &Preset::dbMain},   {"server", &Preset::server},
    {"login", &Preset::login},      {"password", &Preset::password}, {"port", &Preset::port},
    {"ftp_host", &Preset::ftpHost}, {"ftp_user", &Preset::ftpUser},  {"ftp_password", &Preset::ftpPassword},
    {"ftp_dir", &Preset::ftpDir},
};

struct Sezione {
    QString nome;
    QList<QPair<QString, QString>> valori; // key in lower case, value
};

// Trims first and then removes one pair of outer quotes, so blanks inside the quotes survive. The
// size test keeps a single quote character from counting as both the opening and the closing one.
QString valore(const QString &testo)
{
    const QString v = testo.trimmed();
    if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
        return v.mid(1, v.size() - 2);
    return v;
}

// The sections of the preset file, in its order; none when it cannot be read.
QList<Sezione> leggiFile()
{
    const QString nome = FilePreset();
    QFile f(nome);
    // A workstation without the file is a normal case: no sections and no log line.
    if (!f.exists())
        return {};
    // The file holds accounts: it is kept readable by its owner only.
    const auto altri =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // One bit for group or others is enough to trigger the restriction, which comes before the
    // content is read.
    if (f.permissions() & altri) {
        platform::paths::makePrivateFile(nome);
        main_prg::ScriviLog("Preset installazioni: permessi del file ristretti al proprietario");
    }
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        main_prg::ScriviLog("### Errore in leggiFile [ preset installazioni non leggibili: " + f.errorString() + " ]");
        return {};
    }
    QList<Sezione> sezioni;
    int numero = 0;
    while (!f.atEnd()) {
        // Blank and comment lines are counted too, so the number in the log is the one an editor
        // shows.
        ++numero;
        const QString linea = QString::fromUtf8(f.readLine()).trimmed();
        if (linea.isEmpty() || linea.startsWith(';') || linea.startsWith('#'))
            continue;
        if (linea.startsWith('[') && linea.endsWith(']')) {
            // A repeated header starts a second section of the same name; preset stops at the
            // first, so the later one has no effect there.
            sezioni.append({linea.mid(1, linea.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype uguale = linea.indexOf('=');
        // An index of -1 means no "=", and 0 means an empty key. A pair that comes before the
        // first header has no section to go to and is dropped as well.
        if (uguale <= 0 || sezioni.isEmpty()) {
            // The line's text may be a password: only its number is logged.
            main_prg::ScriviLog("Preset installazioni: riga " + QString::number(numero) + " ignorata");
            continue;
        }
        // The cut is at the first "=", so "login = a=b" gives key "login" and value "a=b". Only
        // the key is lowered; the value keeps its case.
        sezioni.last().valori.append({linea.left(uguale).trimmed().toLower(), valore(linea.mid(uguale + 1))});
    }
    return sezioni;
}

// Takes the first section whose name matches exactly. When a key is repeated inside it, the last
// value wins. For an unknown key only the name is logged, not the value.
std::optional<Preset> preset(const QList<Sezione> &sezioni, const QString &nome)
{
    for (const Sezione &s : sezioni) {
        if (s.nome != nome)
            continue;
        Preset p;
        for (const auto &[chiave, testo] : s.valori) {
            bool nota = false;
            for (const auto &[nomeCampo, campo] : campi) {
                if (chiave == QLatin1String(nomeCampo)) {
                    // Assigning even an empty text gives the optional a value, which is how "login
                    // =" (empty the field) differs from a key left out (keep the field).
                    p.*campo = testo;
                    nota = true;
                }
            }
            if (!nota)
                main_prg::ScriviLog("Preset installazioni: chiave [ " + chiave + " ] sconosciuta in [ " + nome + " ]");
        }
        return p;
    }
    return std::nullopt;
}

} // namespace

QString FilePreset()
{
    return platform::paths::configDir() + "/preset_installazioni.ini";
}

QStringList CodiciPiattaforma()
{
    // Works on a copy, so the program's own list stays unchanged. The contains test also stops a
    // code that the file repeats from being listed twice.
    QStringList codici = codiciProgramma;
    for (const Sezione &s : leggiFile())
        if (!s.nome.endsWith(SuffissoSviluppo) && !s.nome.isEmpty() && !codici.contains(s.nome))
            codici << s.nome;
    return codici;
}

std::optional<Preset> PresetPiattaforma(const QString &codice, bool sviluppatore)
{
    // Without this test an empty code would match a section written "[]".
    if (codice.isEmpty())
        return std::nullopt;
    const QList<Sezione> sezioni = leggiFile();
    // The developer section replaces the plain one as a whole: a key it leaves out is not filled
    // in from the plain section.
    if (sviluppatore)
        if (std::optional<Preset> p = preset(sezioni, codice + SuffissoSviluppo))
            return p;
    return preset(sezioni, codice);
}

} // namespace configurazione
