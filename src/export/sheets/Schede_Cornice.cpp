/*
 * Gives a job sheet its folder, its pictures, its PDF and the look-ups it shares with others. A
 * sheet creates the folder, fetches pictures, draws those recorded in `presenti_` and hands the
 * document to the PDF writer. A step that cannot be done throws SchedaFallita, while a picture
 * that cannot be fetched only adds a warning. Before a picture is written, any earlier file at its
 * path is set aside in `salvate_`; AnnullaSalvate brings those files back, ConfermaSalvate drops
 * them, and both empty the list, so the first to run settles the outcome.
 */
#include "export/sheets/Schede_Cornice.h"

#include "export/output/Nomi_File_Out.h"
#include "platform/Failures.h"
#include "platform/Paths.h"
#include "shared/Fuzioni.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <memory>

namespace esportazione::schede {

namespace {

// One "/" at the end, whichever separator the setting was saved with.
QString conSeparatore(QString cartella)
{
    while (cartella.endsWith(u'/') || cartella.endsWith(u'\\'))
        cartella.chop(1);
    return cartella + u'/';
}

} // namespace

Rete RetePredefinita()
{
    // Short limits: a sheet asks for up to seven pictures per reading and the run waits for each.
    auto client = std::make_shared<platform::HttpClient>(platform::Timeouts{10000, 30000, 20});
    Rete r;
    // Both functions share one client, which lives as long as any copy of either; std::function
    // needs a copyable target, hence the shared pointer.
    r.get = [client](const QString &url, const QStringList &intestazioni) { return client->get(url, intestazioni); };
    r.scarica = [client](const QString &url, const QString &percorso) { return client->download(url, percorso); };
    return r;
}

QString CartellaDati()
{
    return conSeparatore(main_prg::DirPrg.trimmed());
}

QString CartellaSchede(int numeroInvio)
{
    return CartellaDati() + "PDF/" + Fuzioni::NomeCartellaSicuro(main_prg::LavorazioneCorrente.trimmed()) + u'/' +
           QString::number(numeroInvio) + u'/';
}

namespace {

// The one shipment whose sheets go to a folder of their own. The default, -1 with no folder, means
// none, and CartellaSchedeDiLavoro then falls back to CartellaSchede.
struct InSpedizione {
    int numeroInvio = -1;
    QString cartella;
};

InSpedizione &inSpedizione()
{
    static InSpedizione s;
    return s;
}

} // namespace

QString CartellaSchedeDiLavoro(int numeroInvio)
{
    const InSpedizione &s = inSpedizione();
    return s.numeroInvio == numeroInvio && !s.cartella.isEmpty() ? s.cartella : CartellaSchede(numeroInvio);
}

// There is a single slot: a second object alive at the same time would replace the first one's
// folder, and the end of either clears it, so they must not overlap.
SchedeInSpedizione::SchedeInSpedizione(int numeroInvio, const QString &cartella)
{
    inSpedizione() = {numeroInvio, cartella};
}

SchedeInSpedizione::~SchedeInSpedizione()
{
    inSpedizione() = {};
}

// The name is always taken from the data folder, even when it looks absolute: "\moduli\a.jpg"
// becomes "moduli/a.jpg" below it.
QString FileDati(const QString &nome)
{
    QString n = nome;
    n.replace(u'\\', u'/');
    while (n.startsWith(u'/'))
        n.remove(0, 1);
    return CartellaDati() + n;
}

QString NumeroTesto(const QString &valore)
{
    // Digits are handled as text because a double holds only about 15 digits exactly: a 20-digit
    // code would come back changed. "00123" gives "123" and "000" gives "0".
    const QString v = valore.trimmed();
    // Digits only (a long supply point too): the same digits without the leading zeros.
    if (!v.isEmpty() && std::all_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); })) {
        const qsizetype primo = v.indexOf(QRegularExpression(QStringLiteral("[1-9]")));
        return primo < 0 ? QStringLiteral("0") : v.mid(primo);
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || v.isEmpty())
        return valore;
    // Whole values below 1e15 are exact in a double and print without an exponent, so "12.0" gives
    // "12". The rest keeps up to 15 significant digits: "0.50" gives "0.5". Text that is no number
    // was returned above untrimmed.
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

namespace {

// A picture not fetched leaves the sheet without it, said among the run's warnings: only the request
// is expected to fail. Setting an earlier picture aside, saving one or putting one back are writes of
// the run, which a failure marks.
template <typename Richiesta> platform::HttpResult senzaGuasto(Richiesta &&richiesta)
{
    // Stays alive until the request has returned, and no longer, so the file writes of the callers
    // fall outside it.
    const platform::failures::Expected attesa;
    return richiesta();
}

} // namespace

// The folder is settled here once: a SchedeInSpedizione must already exist for the sheet to use
// its folder. The reading and `rete` are held by reference and must outlive the sheet.
Foglio::Foglio(const RecordLettura &lettura, int numeroInvio, const Rete &rete)
    : l(lettura), rete_(rete), cartella_(CartellaSchedeDiLavoro(numeroInvio))
{}

Foglio::~Foglio()
{
    // After AnnullaSalvate the list is empty and this does nothing, so a failed sheet must be
    // undone before it is destroyed.
    ConfermaSalvate();
}

void Foglio::PreparaCartella()
{
    if (!QDir().mkpath(cartella_))
        throw SchedaFallita("cartella delle schede non creata: " + cartella_);
}

// The pdr goes through NumeroTesto first, so "000123" is saved as 123.jpg.
QString Foglio::FileFirmaPagina() const
{
    return cartella_ + Fuzioni::NomeCartellaSicuro(NumeroTesto(l[QStringLiteral("pdr")])) + ".jpg";
}

// The name carries no reading id: two readings of one shipment use the same paths, which is why
// `salva` sets the earlier file aside.
QString Foglio::FileFoto(const QString &codice) const
{
    return cartella_ + (codice == u"F" ? QStringLiteral("firma") : codice) + ".jpg";
}

// Asks what this sheet saved, not what lies in the folder, where another reading's pictures may
// stand. The signature does not count.
bool Foglio::UnaFotoPresente() const
{
    for (int n = 1; n <= 6; ++n)
        if (Presente(QString::number(n)))
            return true;
    return false;
}

// One entry per path, so a picture saved twice is still undone or confirmed once. `salvate_` is a
// deque: adding an entry leaves references handed out earlier valid.
Fuzioni::FileDaParte &Foglio::salvata(const QString &file)
{
    for (Fuzioni::FileDaParte &s : salvate_)
        if (s.Percorso() == file)
            return s;
    return salvate_.emplace_back(file);
}

void Foglio::salva(const QString &file, const QByteArray &dati)
{
    Fuzioni::FileDaParte &s = salvata(file);
    QString errore;
    // The earlier file must be aside before the write, which would otherwise replace it. `errore`
    // comes from whichever of the two failed, and the throw leaves the entry in `salvate_` for
    // AnnullaSalvate.
    if (!s.MettiDaParte(errore) || !platform::paths::writeWholeFile(file, dati, "FotoScheda", &errore))
        throw SchedaFallita("foto non salvata: " + file + " [ " + errore + " ]");
    s.Scritto();
}

void Foglio::AnnullaSalvate()
{
    // A file that cannot be put back is logged and the loop goes on, so that one failure does not
    // keep the others from being restored.
    for (Fuzioni::FileDaParte &s : salvate_)
        if (QString errore; !s.Rimetti(errore))
            main_prg::ScriviLog("### Errore la foto " + s.Percorso() +
                                " di una scheda non fatta non si può togliere [ " + errore + " ]");
    salvate_.clear();
}

// A copy that cannot be removed is only logged: the sheet itself is made and stays valid.
void Foglio::ConfermaSalvate()
{
    for (Fuzioni::FileDaParte &s : salvate_)
        if (QString errore; !s.Conferma(errore))
            main_prg::ScriviLog("### Errore la copia di prima della foto " + s.Percorso() + " non si può togliere [ " +
                                errore + " ]");
    salvate_.clear();
}

bool Foglio::risposta200(const platform::HttpResult &r, const QString &codice, bool assenteSe404)
{
    if (r.status == 200)
        return true;
    // Status 0 means no HTTP answer came, so the request's own error is told; otherwise the status
    // is, as "HTTP 500". Other 2xx answers count as failures too.
    if (r.status != 404 || !assenteSe404)
        nonScaricate(codice, r.status == 0 ? r.error : "HTTP " + QString::number(r.status));
    return false;
}

// Only a picture that was decoded and saved gets into `presenti_`. No photo (flag not 1, 404,
// empty or "not found" answer) returns false silently; a failed request or an undecodable answer
// also leaves a warning. A failed save throws instead, and the sheet is given up.
bool Foglio::FotoRest(const QString &codice)
{
    // A photo the terminal did not take is not asked for.
    if (codice != u"F" && l[QStringLiteral("flag_foto_") + codice].trimmed() != u"1")
        return false;
    const QString id = l[QStringLiteral("id")];
    const QString url = main_prg::ftp_host + "/api/legacy/letture/" + id + "/photos/" + codice + "/base64";
    const platform::HttpResult r =
        senzaGuasto([&] { return rete_.get(url, {"Authorization: " + main_prg::TokenApi}); });
    const QString nome = codice == u"F" ? QStringLiteral("Firma") : "Foto " + codice;
    if (!risposta200(r, codice, true))
        return false;
    const QString testo = r.text();
    if (testo.isEmpty() || testo.toLower().contains(u"not found"))
        return false;
    // The strict decoding below stops at any character outside the base64 alphabet, line breaks
    // included, so the blanks are taken out first. A character outside Latin-1 becomes "?" here
    // and makes the decoding fail.
    QByteArray b64 = testo.toLatin1();
    b64.replace(' ', "").replace('\r', "").replace('\n', "").replace('\t', "");
    const auto decodifica = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decodifica || decodifica.decoded.isEmpty()) {
        // An error page of the back end: the photo is left out, the export goes on.
        doc.avvisi << nome + " della lettura id=" + id + " non utilizzabile (risposta del server non valida)";
        return false;
    }
    salva(FileFoto(codice), decodifica.decoded);
    presenti_ << codice;
    return true;
}

// Works in two requests: the page answers with the picture's name, which is then downloaded from
// the same base address. An answer without ".jpg" in it means no signature and gives no warning.
bool Foglio::FirmaDaPagina()
{
    // The bounds keep the index within the rows 0 to 20 that are used; any other number sends an
    // empty name.
    const QString sede = main_prg::Sede_id.toInt() >= 0 && main_prg::Sede_id.toInt() <= 20
                             ? Fuzioni::TabellaSedi[size_t(main_prg::Sede_id.toInt())].sede_nome
                             : QString();
    const QString url = main_prg::ftp_dir + "get_nomefoto_ftp.php?" +
                        platform::encodeQuery({{"progressivo", NumeroTesto(l[QStringLiteral("Progressivo")])},
                                               {"sequenza", NumeroTesto(l[QStringLiteral("sequenza")])},
                                               {"id_foto", "F"},
                                               {"w", ""},
                                               {"h", ""},
                                               {"azienda", main_prg::Azienda},
                                               {"sede", sede},
                                               {"cartellafoto", ""}});
    const platform::HttpResult pagina = senzaGuasto([&] { return rete_.get(url, {}); });
    // Here a 404 is warned of too: it says the page is missing, not that the reading has no
    // signature.
    if (!risposta200(pagina, QStringLiteral("F"), false))
        return false;
    const QString nomeFoto = pagina.innerBodyText().trimmed();
    if (!nomeFoto.contains(QStringLiteral(".jpg")))
        return false;
    const QString file = FileFirmaPagina();
    Fuzioni::FileDaParte &s = salvata(file);
    if (QString errore; !s.MettiDaParte(errore))
        throw SchedaFallita("firma non salvata: " + file + " [ " + errore + " ]");
    const platform::HttpResult r = senzaGuasto([&] { return rete_.scarica(main_prg::ftp_dir + nomeFoto, file); });
    // Done before the status is looked at: the earlier file is aside, so whatever stands here came
    // from the download, and Rimetti must know it as ours to remove it.
    if (QFileInfo(file).isFile())
        s.Scritto();
    if (r.status != 200 || !QFileInfo(file).isFile()) {
        // Another 2xx answer is no picture of ours: it goes, and the earlier file comes back.
        if (QString errore; !s.Rimetti(errore))
            throw SchedaFallita("firma non scaricata lasciata in " + file + " [ " + errore + " ]");
        nonScaricate(QStringLiteral("F"), r.ok ? "HTTP " + QString::number(r.status) : r.error);
        return false;
    }
    // A code of its own, not "F": this picture lies at FileFirmaPagina, while "F" would make
    // DisegnaFoto look for firma.jpg.
    presenti_ << QStringLiteral("pagina");
    return true;
}

// Every code is kept but only the last error, which Avvisi puts at the end of its single line.
void Foglio::nonScaricate(const QString &codice, const QString &errore)
{
    nonScaricate_ << codice;
    erroreRete_ = errore;
}

QStringList Foglio::Avvisi() const
{
    QStringList out = doc.avvisi;
    // One line per sheet: a back end out of reach would otherwise fill the summary seven times over.
    if (!nonScaricate_.isEmpty())
        out << "Foto della lettura id=" + l[QStringLiteral("id")] + " non scaricate (" + nonScaricate_.join(", ") +
                   ") [ " + erroreRete_ + " ]";
    return out;
}

// Each photo has a fixed place: one that is missing leaves a gap and the others do not move up.
void Foglio::DisegnaFoto(const QList<QPair<QString, QPoint>> &posti)
{
    for (const auto &[codice, posto] : posti)
        if (Presente(codice))
            doc.Immagine(FileFoto(codice), posto.x(), posto.y(), 4000, 4000);
}

// The name is appended directly, so `cartella` must end with a separator. An unset writer counts
// as a failure, with no reason to show.
void Foglio::ConcludiIn(const QString &cartella, const QString &nome, const ScrittorePdf &pdf)
{
    const QString percorso = cartella + Fuzioni::NomeCartellaSicuro(nome);
    QString errore;
    if (!pdf || !pdf(doc, percorso, errore))
        throw SchedaFallita("PDF non scritto: " + percorso + " [ " + errore + " ]");
}

// Goes by file name and not by `salvate_`, so the .jpg files of the folder that other sheets left
// go as well. Subfolders are not entered.
void Foglio::CancellaImmagini() const
{
    QDir cartella(cartella_);
    for (const QString &f : cartella.entryList({QStringLiteral("*.jpg")}, QDir::Files))
        cartella.remove(f);
}

void Foglio::CancellaFile(const QString &percorso) const
{
    QFile::remove(percorso);
}

// ---- look-ups ------------------------------------------------------------------------------------

namespace {

// Throws on a failed read, so that callers can take an empty recordset to mean that there is no
// such row. `cosa` names the look-up in the error.
MySql::Recordset apri(int target, const QString &istruzione, const QVariantList &valori, const QString &cosa)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(target, rs, istruzione, valori, "scheda di lavoro (" + cosa + ")"))
        throw SchedaFallita(cosa + " non leggibile: " + MySql::UltimoErrore);
    return rs;
}

} // namespace

std::optional<QHash<QString, QString>> Magazzino(const QString &matricola)
{
    // A missing serial number is not looked up: it would match rows stored without one. The caller
    // gets the same "none" as for an unknown meter.
    if (Fuzioni::ChiaveAssente(matricola))
        return std::nullopt;
    MySql::Recordset rs =
        apri(1, QStringLiteral("select modello, anno, cifre, diametro from magazzino where matricola = ?"), {matricola},
             QStringLiteral("magazzino"));
    if (rs.Eof())
        return std::nullopt;
    QHash<QString, QString> riga;
    for (const char *c : {"modello", "anno", "cifre", "diametro"})
        riga.insert(QLatin1String(c), Fuzioni::TXT(rs.Field(QLatin1String(c))));
    return riga;
}

std::optional<QString> DescrizioneCatalogo(qint64 id)
{
    MySql::Recordset rs =
        apri(1, QStringLiteral("select descrizione from cataloghi where id = ?"), {id}, QStringLiteral("catalogo"));
    if (rs.Eof())
        return std::nullopt;
    return Fuzioni::TXT(rs.Field(QStringLiteral("descrizione")));
}

// Names may repeat and every answer is kept; the order by id is what gives UltimaRisposta and
// PrimaRisposta their meaning.
QList<QPair<QString, QString>> Risposte(qint64 idLettura)
{
    MySql::Recordset rs = apri(
        1, QStringLiteral("select act_name, act_description from letture_attivita where id_lettura = ? order by id"),
        {idLettura}, QStringLiteral("risposte del terminale"));
    QList<QPair<QString, QString>> out;
    for (; !rs.Eof(); rs.MoveNext())
        out.append({Fuzioni::TXT(rs.Field(QStringLiteral("act_name"))),
                    Fuzioni::TXT(rs.Field(QStringLiteral("act_description")))});
    return out;
}

// Runs to the end, so a later answer replaces an earlier one: with "nota" stored as "a" and then
// "b" this gives "b", PrimaRisposta "a". An empty result may also be an answer stored empty.
QString UltimaRisposta(const QList<QPair<QString, QString>> &risposte, const QString &nome)
{
    QString valore;
    for (const auto &[n, v] : risposte)
        if (n == nome)
            valore = v;
    return valore;
}

// Unlike UltimaRisposta, tells an answer stored empty (an empty text) from one never given
// (nullopt).
std::optional<QString> PrimaRisposta(const QList<QPair<QString, QString>> &risposte, const QString &nome)
{
    for (const auto &[n, v] : risposte)
        if (n == nome)
            return v;
    return std::nullopt;
}

} // namespace esportazione::schede
