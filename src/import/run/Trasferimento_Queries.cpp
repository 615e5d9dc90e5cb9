#include "import/run/Trasferimento_Queries.h"

#include "import/after/Pagine_Server.h"
#include "import/run/Importazione_Impostazioni.h"
#include "platform/Ftp.h"
#include "platform/Http.h"
#include "platform/Paths.h"
#include "platform/Zip.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/Gestione_FTP.h"
#include "startup/MySql.h"
#include "startup/MySql_Nodi.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <memory>

namespace importazione {

namespace {

using Codici = QSet<QString>;

// Local mode: sent unzipped, and copied (not moved) with the import page that does not unzip.
const Codici localeDiretti{"MORZ_ACQUE",       "DRASSEL", "DEMO",   "VOLGRA_2", "BORVUNTA", "BRUK",    "BRUV",
                           "TRIZEL_GOSTAVEMI", "DRULA",   "DELSUR", "BIRGANO",  "GRAVUNDO", "SOMBREL", "VOBY"};
const Codici localeCopia{"MORZ_ACQUE",       "DULM",  "VOLGRA_2", "DRASSEL", "BORVUNTA", "BRUK",    "BRUV",
                         "TRIZEL_GOSTAVEMI", "DRULA", "DELSUR",   "BIRGANO", "GRAVUNDO", "SOMBREL", "VOBY"};
// Web mode: installations that send the statements file unzipped.
const Codici webDiretti{"SOMBREL_SPA",
                        "TAVREK",
                        "DEMO",
                        "DORVASCO_LOPU",
                        "MORZ_ACQUE",
                        "CONSORZIO_FALBENO",
                        "MENDUVA",
                        "DULM_TEST",
                        "DULM_PROD",
                        "GASTELVOMBRE",
                        "GORB",
                        "TURVANELO",
                        "DRULA",
                        "BIRGANO",
                        "DELSUR",
                        "VOBY",
                        "BOVINTA_ENERGIA",
                        "PRUV",
                        "XZ_TEST",
                        "XZ",
                        "XZ_PROD",
                        "DAMPOL",
                        "NORB",
                        "NORB_GOOGLE",
                        "GULVARO_TEST",
                        "GULVARO",
                        "GULVARO_PROD",
                        "TESK",
                        "TESK_COLLAUDO",
                        "GALZO",
                        "FRUSMALTE_GOOGLE",
                        "BELLORINO",
                        "QAJ",
                        "WUZ",
                        "TRUMELA",
                        "LINEA_BULMO",
                        "VYQ_TEST",
                        "VYQ_PROD",
                        "NORB_PROD",
                        "ZUX_TEST_CLOUD",
                        "TELBU",
                        "ILVOVASTRONE",
                        "ILVOVASTRONE_TEST",
                        "LE VARNESSIO",
                        "TRUMELA_GOOGLE",
                        "VULPEN",
                        "GORVIL",
                        "VEMBO",
                        "GREMO",
                        "PELGASTRA",
                        "PELGASTRA_TEST",
                        "PELGASTRA_PROD",
                        "PLIMBO",
                        "VUX_GOOGLE",
                        "GREMO2020",
                        "WUQ",
                        "VELMUDA",
                        "DRIBOSA",
                        "CUVELSTO2000",
                        "CUVELSTO2000_TEST",
                        "CUVELSTO2000_SOST_2023",
                        "TRESK_SERVIZI_2023",
                        "TRESK_SERVIZI_2023_TEST",
                        "GRAVUNDO_PROD",
                        "GRAVUNDO_TEST",
                        "MULVO",
                        "DORVASCO",
                        "DORVASCO_TEST",
                        "COMUNE_PESK"};
// Web mode: installations that upload by HTTP instead of FTP.
const Codici webServices{"GRAVUNDO_PROD",
                         "GRAVUNDO_TEST",
                         "TRESK_SERVIZI_2023",
                         "TRESK_SERVIZI_2023_TEST",
                         "GULVARO_TEST",
                         "GULVARO_PROD",
                         "DORVASCO_LOPU",
                         "SOMBREL_SPA",
                         "BELLORINO",
                         "VENDRUSA",
                         "TELBU",
                         "ILVOVASTRONE",
                         "ILVOVASTRONE_TEST",
                         "TESK",
                         "TESK_COLLAUDO",
                         "LE VARNESSIO",
                         "TRUMELA_GOOGLE",
                         "VULPEN",
                         "GORVIL",
                         "BOFU",
                         "HOVU",
                         "LINEA_BULMO",
                         "GREMO",
                         "PELGASTRA",
                         "PELGASTRA_TEST",
                         "PELGASTRA_PROD",
                         "PLIMBO",
                         "VUX_GOOGLE",
                         "GREMO2020",
                         "WUQ",
                         "VELMUDA",
                         "DRIBOSA",
                         "BASE",
                         "CUVELSTO2000",
                         "CUVELSTO2000_TEST",
                         "CUVELSTO2000_SOST_2023",
                         "NORB_GOOGLE",
                         "BOVINTA_ENERGIA",
                         "MULVO",
                         "PRUV",
                         "DORVASCO",
                         "DORVASCO_TEST",
                         "GORB",
                         "GASTELVOMBRE",
                         "GALZO",
                         "FRUSMALTE_GOOGLE",
                         "COMUNE_PESK",
                         "ZUX_TEST_CLOUD",
                         "VYQ_TEST",
                         "VYQ_PROD",
                         "XZ_TEST",
                         "XZ_PROD",
                         "DULM_PROD",
                         "DULM_TEST",
                         "NORB_PROD"};
// Import pages that run the plain statements file, and those that are told the loopback server.
const Codici senzaDezip{"SOMBREL_SPA", "DELSUR",       "BIRGANO",      "TRUMELA", "TRUMELA_TEST",
                        "TELBU",       "LE VARNESSIO", "VEMBO",        "VOBY",    "BOVINTA_ENERGIA",
                        "PRUV",        "GORB",         "GASTELVOMBRE", "GALZO"};
const Codici loopback{"ILVOVASTRONE",
                      "ILVOVASTRONE_TEST",
                      "DORVASCO_LOPU",
                      "TRUMELA_GOOGLE",
                      "NORB_GOOGLE",
                      "VULPEN",
                      "LINEA_BULMO",
                      "GORVIL",
                      "GREMO",
                      "PELGASTRA",
                      "PELGASTRA_TEST",
                      "PELGASTRA_PROD",
                      "PLIMBO",
                      "VUX_GOOGLE",
                      "GREMO2020",
                      "WUQ",
                      "VELMUDA",
                      "DRIBOSA",
                      "CUVELSTO2000",
                      "CUVELSTO2000_TEST",
                      "CUVELSTO2000_SOST_2023",
                      "TESK",
                      "TESK_COLLAUDO",
                      "MULVO",
                      "DORVASCO",
                      "DORVASCO_TEST",
                      "FRUSMALTE_GOOGLE",
                      "COMUNE_PESK",
                      "ZUX_TEST_CLOUD",
                      "VYQ_TEST",
                      "VYQ_PROD",
                      "XZ_TEST",
                      "XZ_PROD",
                      "DULM_TEST",
                      "DULM_PROD",
                      "GULVARO_TEST",
                      "GULVARO_PROD",
                      "NORB_PROD",
                      "TRESK_SERVIZI_2023",
                      "GRAVUNDO_TEST",
                      "GRAVUNDO_PROD"};

// How one installation sends its file in web mode.
enum class Invio { Queries, Zip, QueriesInZux4, QueriesDorvasco, QueriesQaj, WebServices, Niente };
struct RegolaFtp {
    Codici aziende;
    Invio invio;
    QString cartella; // remote folder before the web name
};
const QList<RegolaFtp> &regoleFtp()
{
    static const QList<RegolaFtp> r{
        {{"VUX"}, Invio::Queries, {}},
        {{"SLOM", "TURVANELO", "COOPERATIVA_GLENK", "SOLVIRO_PA"}, Invio::QueriesInZux4, {}},
        {{"RUVI", "MIRBO"}, Invio::Zip, "/public/www/ZUX_4/"},
        {{"NORB", "WUZ", "TRUMELA", "TRUMELA_TEST"}, Invio::Queries, {}},
        {{"GULVARO", "CONSORZIO_FALBENO"}, Invio::Queries, "/ZUX_4/"},
        {{"DEMO"}, Invio::Queries, {}},
        {{"GRUVO", "MENDUVA", "GALZO_OLD"}, Invio::QueriesDorvasco, {}},
        {{"QAJ"}, Invio::QueriesQaj, {}},
        {{"BRAMVOLDERISCO"}, Invio::Queries, "/public/www/ZUX_4/"},
        {{"XZ", "DAMPOL"}, Invio::Queries, "/ZUX_4/"},
        {{"VEMBO"}, Invio::Zip, "/var/www/html/ZUX_4/"},
        {webServices, Invio::WebServices, {}},
        {{"VOBY"}, Invio::Niente, {}},
    };
    return r;
}

RegolaFtp regolaPer(const QString &azienda)
{
    for (const RegolaFtp &r : regoleFtp())
        if (r.aziende.contains(azienda))
            return r;
    return {{}, Invio::Zip, {}};
}

QString cartellaLocale(const QString &ftpDir)
{
    if (ftpDir.startsWith("file:", Qt::CaseInsensitive))
        return QUrl(ftpDir).toLocalFile();
    return ftpDir;
}

QString conBarra(QString cartella)
{
    cartella.replace('\\', '/');
    return cartella.endsWith('/') ? cartella : cartella + '/';
}

class Trasferimento {
public:
    explicit Trasferimento(NomiQueries &nomi) : nomi_(nomi), azienda_(main_prg::Azienda) {}
    bool Esegui();

private:
    bool fallisci(const QString &motivo = {})
    {
        finestra_.Chiudi();
        if (!motivo.isEmpty())
            main_prg::ScriviLog(motivo);
        Fuzioni::CursoreAttesa(true);
        main_prg::ScriviLog((main_prg::ftp_host.contains("localhost") ? "### Errore trasferimento QUERIES in LOCALE [ "
                                                                      : "### Errore trasferimento QUERIES sul WEB [ ") +
                            errore_ + "]");
        return false;
    }
    bool zippa(bool locale);
    bool locale(QString &indirizzo);
    bool web();
    bool inviaFtp(const RegolaFtp &regola);
    bool chiamaPagina(const QString &indirizzo, const QString &perLog);

    NomiQueries &nomi_;
    const QString azienda_;
    QString errore_;
    AttivitaSulWeb finestra_{"Trasferimento file sul WEB, prego attendere...", true};
};

bool Trasferimento::zippa(bool locale)
{
    main_prg::ScriviLog("IMPORTAZIONE LAVORAZIONE Zippo i file da spedire sul Web");
    QFile::remove(nomi_.zip);
    if (locale)
        main_prg::ScriviLog("Nomefile zip: " + nomi_.zip);
    platform::ZipWriter zip(nomi_.zip);
    zip.setStoreFolderNames(false);
    if (!zip.addFile(nomi_.sql) || !zip.write() || !QFileInfo::exists(nomi_.zip))
        return fallisci("### Errore nel generare il ZIP del file QUERIES [" + nomi_.zip + "]");
    if (locale) {
        QFile::remove(conBarra(cartellaLocale(main_prg::ftp_dir)) + nomi_.web);
        main_prg::ScriviLog("Nomefile web: " + nomi_.web);
    }
    return true;
}

bool Trasferimento::locale(QString &indirizzo)
{
    const QString dir = conBarra(cartellaLocale(main_prg::ftp_dir));
    if (localeDiretti.contains(azienda_))
        nomi_.zip = nomi_.sql;
    else if (!zippa(true))
        return false;
    const auto copia = [this](const QString &da, const QString &a) {
        QFile::remove(a);
        if (!platform::paths::copyFile(da, a)) {
            errore_ = "copia di " + da + " in " + a + " non riuscita";
            return false;
        }
        return true;
    };
    if (localeCopia.contains(azienda_)) {
        main_prg::ScriviLog("Copio NOME_FILE_QUERIES_ZIP : " + nomi_.zip + "  nel percorso ftp: " + main_prg::ftp_dir);
        const QString zipInDir = dir + Fuzioni::TogliUltimi(nomi_.mem, 3) + "zip";
        if (!copia(nomi_.zip, zipInDir))
            return fallisci();
        main_prg::ScriviLog("Copio NOME_FILE_QUERIES_MEM : " + nomi_.sql + "  nel percorso ftp: " + main_prg::ftp_dir);
        if (!copia(nomi_.sql, dir + nomi_.mem))
            return fallisci();
        main_prg::ScriviLog(QFileInfo::exists(zipInDir) ? "FIle delle queries zippato trovato"
                                                        : "FIle delle queries zippato NON trovato");
        if (!QFileInfo::exists(dir + nomi_.mem)) {
            main_prg::ScriviLog("FIle delle queries NON trovato");
            return fallisci("### Errore file delle QUERIES WEB:  [" + nomi_.mem +
                            "] NON TROVATO in ftp dir: " + main_prg::ftp_dir);
        }
        main_prg::ScriviLog("FIle delle queries trovato");
    } else {
        QFile::remove(dir + nomi_.web);
        if (!platform::paths::renameFile(nomi_.zip, dir + nomi_.web)) {
            errore_ = "spostamento di " + nomi_.zip + " in " + dir + " non riuscito";
            return fallisci();
        }
    }
    QString perLog;
    indirizzo = IndirizzoPaginaImportazione(nomi_, true, &perLog);
    return chiamaPagina(indirizzo, perLog);
}

bool Trasferimento::inviaFtp(const RegolaFtp &regola)
{
    platform::FtpSession &ftp = *Gestione_FTP::ConnessioneFtp;
    ftp.setTimeouts(TempiUpload());
    ftp.setProgress([this](qint64 fatto, qint64 totale) {
        finestra_.Avanza(fatto, totale);
        QCoreApplication::processEvents();
        return true;
    });
    QString locale = regola.invio == Invio::Zip ? nomi_.zip : nomi_.sql;
    QString remoto = regola.cartella + nomi_.web;
    switch (regola.invio) {
    case Invio::QueriesInZux4:
        if (!ftp.changeDir("ZUX_4"))
            return fallisci("### Errore FTP Posizionamento cartella ZUX_4 per Upload file queries sul WEB [ " +
                            ftp.lastError() + " ]");
        break;
    case Invio::QueriesDorvasco:
        if (MySql::ServerInUso() != HostDbCondiviso())
            remoto = "/ZUX_4_dorvasco/" + nomi_.web;
        break;
    case Invio::QueriesQaj:
        for (const char *c : {"/", "var", "www", "html", "ZUX_4"})
            ftp.changeDir(QString::fromLatin1(c));
        remoto = Fuzioni::TogliUltimi(nomi_.web, 4) + ".SQL";
        break;
    default:
        break;
    }
    if (!Gestione_FTP::FtpConnesso || !ftp.isConnected() || !ftp.upload(locale, remoto))
        return fallisci("### Errore FTP Upload file queries sul WEB [ " + ftp.lastError() + " ]");
    QFile::remove(nomi_.zip);
    Gestione_FTP::ChiudiFtp();
    return true;
}

bool Trasferimento::web()
{
    if (webDiretti.contains(azienda_))
        nomi_.zip = nomi_.sql;
    else if (!zippa(false))
        return false;
    RegolaFtp regola = regolaPer(azienda_);
    // An account that opens no FTP connection sends by HTTP, whatever the installation.
    const bool soloWeb = main_prg::ftp_user == "webservices";
    if (soloWeb && regola.invio != Invio::Niente)
        regola.invio = Invio::WebServices;
    if (regola.invio == Invio::WebServices) {
        if (!TRASFERIMENTO_QUERIES_SUL_WEB_WS(nomi_.zip))
            return fallisci("### Errore FTP Upload file queries sul WEB [  ]");
    } else if (regola.invio != Invio::Niente) {
        Gestione_FTP::ApriFtp("");
        if (!inviaFtp(regola))
            return false;
    }
    QString perLog;
    const QString indirizzo = IndirizzoPaginaImportazione(nomi_, false, &perLog);
    return chiamaPagina(indirizzo, perLog);
}

bool Trasferimento::chiamaPagina(const QString &indirizzo, const QString &perLog)
{
    main_prg::ScriviLog("IMPORTAZIONE LAVORAZIONE Lancio lo script di importazione");
    finestra_.Testo("Importazione delle letture, prego attendere...");
    main_prg::ScriviLog("URL IMPORTAZIONE LETTURE: " + perLog);
    // The page answers only once it has run the whole file: no stall limit, only the total one.
    const platform::HttpResult r = ChiamaPagina(indirizzo, TempiPaginaImportazione());
    const QString risposta = r.innerBodyText();
    finestra_.Chiudi();
    if (!r.ok) {
        errore_ = "pagina di importazione non raggiunta: " + r.error;
        return fallisci();
    }
    if (risposta.toUpper().contains("ERROR")) {
        const QString testo = "ERRORE IMPORTAZIONE LAVORAZIONE E' incorso un errore imprevisto in importazione della "
                              "lavorazione sul WEB [ " +
                              risposta + " ]";
        main_prg::ScriviLog(testo);
        Fuzioni::CursoreAttesa(true);
        main_prg::MostraMessaggio("#", "Errore", testo);
        return false;
    }
    main_prg::ScriviLog("IMPORTAZIONE LAVORAZIONE Conclusa con successo");
    Fuzioni::CursoreAttesa(true);
    return true;
}

bool Trasferimento::Esegui()
{
    Fuzioni::CursoreAttesa(false);
    main_prg::ScriviLog("IMPORTAZIONE LAVORAZIONE Azienda=" + azienda_ + " -> Trasferisco i file");
    if (ModalitaLocale(main_prg::ftp_dir)) {
        QString indirizzo;
        return locale(indirizzo);
    }
    return web();
}

QString valore(const QString &v)
{
    return platform::encodeQueryValue(v);
}

} // namespace

NomiQueries NomiFileQueries(qint32 numero, const QDateTime &quando)
{
    const QString base = "LAV_" + QString::number(numero) + "_" + main_prg::Sede_id + "_" + main_prg::id_macchina +
                         "_" + quando.toString("yyyyMMdd_HHmmss") + ".";
    const QString cartella = conBarra(main_prg::DirIN) + "QUERIES/";
    return {cartella + base + "SQL", base + "SQL", cartella + base + "ZIP", base + "zip"};
}

bool ModalitaLocale(const QString &ftpDir)
{
    if (ftpDir.startsWith('/') || ftpDir.startsWith("file:", Qt::CaseInsensitive))
        return true;
    return ftpDir.size() >= 3 && ftpDir.mid(1, 2) == ":\\";
}

QByteArray TestaMultipart(const QString &percorsoLocale)
{
    QByteArray b = "--AaB03x\r\n";
    b += "Content-Disposition: attachment; name=\"userfile\"; filename=\"" + percorsoLocale.toLatin1() + "\"\r\n";
    b += "Content-Transfer-Encoding: binary\r\n";
    b += "Content-Type: application/zip\r\n";
    b += "\r\n";
    return b;
}

QByteArray CodaMultipart()
{
    return "\r\n--AaB03x--";
}

QString IndirizzoPaginaImportazione(const NomiQueries &nomi, bool locale, QString *perLog)
{
    const QString azienda = main_prg::Azienda;
    const Fuzioni::RecordSede *sede = Fuzioni::SedeDaId(main_prg::Sede_id);
    const QString db = sede ? sede->sede_db : QString();
    const auto suffisso = [&](const QString &nomezip, const QString &password) {
        return "&db=" + valore(db) + "&login=" + valore(MySql::Login) + "&password=" + password +
               "&nomezip=" + valore(nomezip);
    };
    QString server = MySql::ServerInUso();
    QString pagina = "importa_lavorazione.php?";
    QString base = main_prg::ftp_dir;
    QString nomezip = nomi.web;
    bool completo = true;
    if (locale) {
        base = main_prg::ftp_host;
        if (localeCopia.contains(azienda))
            pagina = "importa_lavorazione_senza_dezip.php?";
    } else if (azienda == "TAVREK") {
        pagina = "importa_lavorazione_senza_dezip.php?";
        nomezip = QString(nomi.web).replace(".zip", ".SQL");
    } else if (senzaDezip.contains(azienda)) {
        pagina = "importa_lavorazione_senza_dezip.php?";
    } else if (azienda == "BELLORINO") {
        pagina = "importa_lavorazione_senza_dezip.php?";
        server = ServerDbBellorino();
    } else if (loopback.contains(azienda)) {
        pagina = "importa_lavorazione_senza_dezip.php?";
        server = "127.0.0.1";
    } else if (azienda.toUpper() == "HOVU" || azienda.toUpper() == "BOFU") {
        pagina = "importa_lavorazione_" + azienda.toLower() + ".php?";
        completo = false;
    }
    if (azienda == "VEMBO")
        server = "localhost";
    const QString testa = base + pagina;
    const QString demo = main_prg::ftp_host.left(3).toLower() == "www" ? "&demo=NO" : "&demo=SI";
    const QString inizio = completo ? testa + "server=" + valore(server) : testa + "nomezip=" + valore(nomezip);
    QString indirizzo = completo ? inizio + suffisso(nomezip, valore(MySql::Pwd)) + demo : inizio + demo;
    QString mascherato = completo ? inizio + suffisso(nomezip, "*****") + demo : indirizzo;
    if (azienda == "NORB") {
        indirizzo.replace("ftp.", "www.");
        mascherato.replace("ftp.", "www.");
    }
    if (perLog)
        *perLog = mascherato;
    return indirizzo;
}

bool TRASFERIMENTO_QUERIES_SUL_WEB_WS(const QString &file)
{
    QFile dati(file);
    if (!dati.open(QIODevice::ReadOnly)) {
        main_prg::ScriviLog("Errore TRASFERIMENTO_QUERIES_SUL_WEB_WS: 0 " + dati.errorString() + " - Risposta:");
        return false;
    }
    const QString percorso = QFileInfo(file).absoluteFilePath();
    const QByteArray testa = TestaMultipart(percorso);
    const QByteArray coda = CodaMultipart();
    const qint64 lunghezza = dati.size();
    // The body is streamed: the file's bytes between the part's head and the closing boundary.
    class Corpo : public QIODevice {
    public:
        Corpo(const QByteArray &t, QFile &f, const QByteArray &c) : testa_(t), file_(f), coda_(c) {}
        bool isSequential() const override { return true; }

    protected:
        qint64 readData(char *dati, qint64 massimo) override
        {
            qint64 fatto = 0;
            while (fatto < massimo) {
                qint64 n = 0;
                if (fase_ == 0)
                    n = copia(testa_, dati + fatto, massimo - fatto);
                else if (fase_ == 1)
                    n = file_.read(dati + fatto, massimo - fatto);
                else if (fase_ == 2)
                    n = copia(coda_, dati + fatto, massimo - fatto);
                else
                    break;
                if (n < 0)
                    return -1;
                if (n == 0) {
                    ++fase_;
                    pos_ = 0;
                    continue;
                }
                fatto += n;
            }
            return fatto;
        }
        qint64 writeData(const char *, qint64) override { return -1; }

    private:
        qint64 copia(const QByteArray &b, char *dati, qint64 massimo)
        {
            const qint64 n = qMin(massimo, qint64(b.size()) - pos_);
            memcpy(dati, b.constData() + pos_, size_t(n));
            pos_ += n;
            return n;
        }
        const QByteArray &testa_;
        QFile &file_;
        const QByteArray &coda_;
        int fase_ = 0;
        qint64 pos_ = 0;
    } corpo(testa, dati, coda);
    corpo.open(QIODevice::ReadOnly);
    platform::HttpClient http(TempiUpload());
    http.setProgress([](qint64, qint64) {
        QCoreApplication::processEvents();
        return true;
    });
    const QString indirizzo = main_prg::ftp_dir + "upload_zip_query.php?dim_file=" + QString::number(lunghezza);
    const platform::HttpResult r = http.postStream(indirizzo, corpo, testa.size() + lunghezza + coda.size(), {},
                                                   {QString("Content-Type: ") + TipoMultipart});
    const QString risposta = r.text();
    if (!r.ok) {
        main_prg::ScriviLog("Errore TRASFERIMENTO_QUERIES_SUL_WEB_WS: " + QString::number(r.status) + " " + r.error +
                            " - Risposta:" + risposta);
        return false;
    }
    return MySql::RispostaOk(risposta);
}

bool TRASFERIMENTO_QUERIES_SUL_WEB(NomiQueries &nomi)
{
    Trasferimento t(nomi);
    return t.Esegui();
}

} // namespace importazione
