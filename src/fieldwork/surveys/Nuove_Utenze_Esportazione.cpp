#include "fieldwork/surveys/Nuove_Utenze_Esportazione.h"

#include "fieldwork/surveys/Nuove_Utenze.h"
#include "platform/Spreadsheet.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Globali.h"

#include <QDate>
#include <QHash>
#include <QTime>
#include <QUrl>

namespace campo {

namespace {

// A page that never answers must not hold the export for ever.
constexpr int TempoMassimoPaginaMs = 60000;

const char *const ColonneSelezione[] = {"extra",
                                        "data_lettura",
                                        "ora_lettura",
                                        "codice_utente",
                                        "matricola",
                                        "cifre",
                                        "acc_nuova",
                                        "terminale",
                                        "classe",
                                        "lettura",
                                        "cap",
                                        "localita",
                                        "indirizzo",
                                        "civico",
                                        "barrato",
                                        "scala",
                                        "piano",
                                        "interno",
                                        "nota",
                                        "latitudine",
                                        "longitudine",
                                        "numero_satelliti",
                                        "locazione_nuova",
                                        "appalto_id"};

QString codificato(const QString &valore)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valore));
}

bool fra(const QString &valore, std::initializer_list<const char *> lista)
{
    for (const char *v : lista)
        if (valore == QLatin1String(v))
            return true;
    return false;
}

bool dulm(const QString &azienda)
{
    return fra(azienda, {"DULM", "DULM_PROD", "DULM_TEST"});
}

// The branches of two installations keep their photos apart, each behind a page of its own.
const QHash<QString, QHash<QString, QString>> &pagineDiSede()
{
    static const QHash<QString, QHash<QString, QString>> p = {
        {"BASE",
         {{"MESTRE", "esiste_foto_mestre.php?nomefoto="},
          {"VERONA", "esiste_foto_verona.php?nomefoto="},
          {"VICENZA", "esiste_foto_vicenza.php?nomefoto="},
          {"DUVODO", "esiste_foto_duvodo.php?nomefoto="}}},
        {"MORZ_ACQUE",
         {{"DEREZ", "esiste_foto_derez.php?nomefoto="},
          {"FRUSMALTE", "esiste_foto_frusmalte.php?nomefoto="},
          {"KINU", "esiste_foto_kinu.php?nomefoto="}}},
    };
    return p;
}

QString cartellaWeb(const AmbienteNuoveUtenze &a)
{
    return a.ftpDir + "foto/" + a.azienda.toLower() + "_" + a.sedeNome.toLower() + "/NEW/";
}

QString cercaFotoTerminale(const AmbienteNuoveUtenze &a, const QString &base, const NuovaUtenza &u, int n)
{
    const QString pagina = base + "esiste_foto_android.php?nomefoto=";
    const QString chiave1 = NORMALIZZA_MATRICOLA(u["matricola"]) + "_" + QString::number(n) + "_";
    QString risposta;
    if (a.pagina(pagina + codificato(chiave1), risposta) && !NomeFotoDaRisposta(risposta).isEmpty())
        return NomeFotoDaRisposta(risposta);
    const QString chiave2 =
        NORMALIZZA_MATRICOLA_CON_SPAZIO(u["matricola"]) + "_" + CodiceDataFoto(u["data_lettura"]) + "_";
    const QString nome = a.pagina(pagina + codificato(chiave2), risposta) ? NomeFotoDaRisposta(risposta) : QString();
    if (nome.isEmpty())
        return {};
    const QString segno = "_" + QString::number(n);
    if (n > 1 && !nome.contains(segno + "_") && !nome.contains(segno + "."))
        return {};
    return nome;
}

QString cellaFoto(const AmbienteNuoveUtenze &a, const NuovaUtenza &u, const QString &radice, int n, bool segnata)
{
    const QString numero = QString::number(n);
    if (fra(a.azienda, {"LINEA_BULMO", "VULPEN", "MULVO"})) {
        if (segnata)
            return cartellaWeb(a) + radice + numero + ".JPG";
        const QString nome = cercaFotoTerminale(a, a.ftpDir, u, n);
        return nome.isEmpty() ? QString() : cartellaWeb(a) + nome;
    }
    if (dulm(a.azienda)) {
        const QString cartella = "Z:\\ZUX_4\\FOTO\\dulm_fenzola\\NEW\\";
        if (segnata)
            return cartella + radice + numero + ".JPG";
        const QString nome = cercaFotoTerminale(a, a.ftpHost, u, n);
        return nome.isEmpty() ? QString() : cartella + nome;
    }
    if (!segnata)
        return {};
    if (a.azienda == u"MORZ_ACQUE")
        return "file://Z:/foto/" + a.azienda.toLower() + "_" + a.nomeSedeTabella.toLower() + "/New/" + radice + numero +
               ".jpg";
    return cartellaWeb(a) + radice + numero + ".JPG";
}

NuovaUtenza utenza(const MySql::Recordset &rs)
{
    NuovaUtenza u;
    for (const char *c : ColonneSelezione)
        u.colonne.insert(QString::fromLatin1(c), rs.Txt(QString::fromLatin1(c)));
    return u;
}

} // namespace

AmbienteNuoveUtenze AmbienteNuoveUtenzeCorrente()
{
    AmbienteNuoveUtenze a;
    a.azienda = main_prg::Azienda;
    a.sedeId = main_prg::Sede_id;
    a.sedeNome = main_prg::Sede_Nome;
    if (const Fuzioni::RecordSede *s = Fuzioni::SedeDaId(main_prg::Sede_id))
        a.nomeSedeTabella = s->sede_nome;
    a.ftpDir = main_prg::ftp_dir;
    a.ftpHost = main_prg::ftp_host;
    a.pagina = [](const QString &indirizzo, QString &risposta) {
        const platform::HttpResult r = MySql::LeggiPaginaWeb(indirizzo, TempoMassimoPaginaMs);
        risposta = r.ok ? r.innerBodyText() : QString();
        return r.ok;
    };
    return a;
}

std::array<bool, 3> FotoSegnate(const QString &risposta)
{
    return {risposta.mid(0, 1) == u"1", risposta.mid(1, 1) == u"1", risposta.mid(2, 1) == u"1"};
}

// A look-up answer names a photo only when it looks like one: an error page is no file name.
QString NomeFotoDaRisposta(const QString &risposta)
{
    const QString t = risposta.trimmed();
    return !t.contains('<') && t.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ? t : QString();
}

QString NomeZipDaRisposta(const QString &risposta)
{
    const QString t = risposta.trimmed();
    return t.contains('<') ? QString() : t;
}

QString CodiceDataFoto(const QString &data)
{
    const QDate d = QDate::fromString(data, "dd/MM/yyyy");
    return d.isValid() ? d.toString("yyyyMMdd") : data;
}

QString CodiceOraFoto(const QString &ora)
{
    for (const char *formato : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"})
        if (const QTime t = QTime::fromString(ora, formato); t.isValid())
            return t.toString("HHmmss");
    return ora;
}

QString RadiceFoto(const QString &matricola, const QString &data, const QString &ora)
{
    return NORMALIZZA_MATRICOLA(matricola) + "_" + CodiceDataFoto(data) + "_" + CodiceOraFoto(ora) + "_";
}

QString PaginaEsistenzaFoto(const AmbienteNuoveUtenze &a)
{
    if (dulm(a.azienda))
        return a.ftpHost + "esiste_foto.php?nomefoto=";
    const QString azienda = a.azienda == u"BASE" ? a.azienda : a.azienda.toUpper();
    if (auto it = pagineDiSede().constFind(azienda); it != pagineDiSede().constEnd()) {
        const QString pagina = it->value(a.nomeSedeTabella.toUpper());
        return pagina.isEmpty() ? QString() : a.ftpDir + pagina;
    }
    return a.ftpDir + "esiste_foto.php?nomefoto=";
}

std::optional<std::array<QString, 3>> CelleFoto(const AmbienteNuoveUtenze &ambiente, const NuovaUtenza &u)
{
    const QString radice = RadiceFoto(u["matricola"], u["data_lettura"], u["ora_lettura"]);
    const QString pagina = PaginaEsistenzaFoto(ambiente);
    // A branch without a photo page has no photos to show.
    if (pagina.isEmpty())
        return std::array<QString, 3>{};
    // A page that did not answer says nothing of the photos: no cell is left empty for it.
    bool senzaRisposta = false;
    AmbienteNuoveUtenze a = ambiente;
    a.pagina = [&](const QString &indirizzo, QString &risposta) {
        if (ambiente.pagina(indirizzo, risposta))
            return true;
        senzaRisposta = true;
        return false;
    };
    QString segni;
    const std::array<bool, 3> segnate =
        a.pagina(pagina + codificato(radice), segni) ? FotoSegnate(segni) : std::array<bool, 3>{};
    std::array<QString, 3> celle;
    for (int n = 1; n <= 3; ++n) {
        QString &c = celle[size_t(n - 1)];
        c = cellaFoto(a, u, radice, n, segnate[size_t(n - 1)]);
        if (a.azienda == u"BOVINTA_ENERGIA" && !c.isEmpty() && !c.toLower().contains(QLatin1String("http://")))
            c.prepend("http://");
    }
    if (senzaRisposta)
        return std::nullopt;
    return celle;
}

bool CostruisciNuoveUtenze(const FiltroEsportazioneNuoveUtenze &f, const AmbienteNuoveUtenze &a,
                           RigheNuoveUtenze &risultato, QString &errore, const std::function<void(int, int)> &avanza)
{
    const TracciatoNuoveUtenze t = TracciatoNuoveUtenzePer(a.azienda, f.voceMese, f.anno);
    risultato = {};
    if (!t.titolo.isEmpty())
        risultato.righe << QStringList{t.titolo};
    risultato.righe << t.intestazioni;
    QStringList colonne;
    for (const char *c : ColonneSelezione)
        colonne << QString::fromLatin1(c);
    QString sql = "select " + colonne.join(", ") +
                  " from nuove_utenze where concat(substr(data_lettura, -4), substr(data_lettura, 4, 2))=?";
    QVariantList valori{f.anno + f.mese};
    AggiungiFiltriNuoveUtenze(f.terminale, f.progressivo, sql, valori);
    sql += " and flag_controllata='N' order by id";
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, valori, "nella selezione delle nuove utenze")) {
        errore = MySql::UltimoErrore;
        return false;
    }
    QStringList matricole;
    for (int n = 1; !rs.Eof(); rs.MoveNext(), ++n) {
        if (avanza)
            avanza(n, rs.RecordCount());
        NuovaUtenza u = utenza(rs);
        matricole << u["matricola"];
        if (t.foto) {
            const std::optional<std::array<QString, 3>> celle = CelleFoto(a, u);
            if (!celle) {
                errore = "il server delle foto non ha risposto per la matricola " + u["matricola"] +
                         ": le foto non sono state verificate e nessun file è stato scritto";
                return false;
            }
            u.foto = *celle;
        }
        risultato.righe << t.riga(u);
    }
    risultato.matricole = matricole.join(',');
    return true;
}

QString NomePropostoNuoveUtenze(const QString &azienda, const QString &voceMese)
{
    if (fra(azienda, {"ZAQ_METERS", "XZ", "XZ_TEST", "XZ_PROD"}))
        return "NON_A_RUOLO_" + QString(voceMese).replace(' ', '_') + ".xls";
    return QStringLiteral("Nuove_Utenze.xls");
}

bool ScriviNuoveUtenze(const QString &percorso, const TracciatoNuoveUtenze &t, const QList<QStringList> &righe,
                       QString &errore)
{
    platform::spreadsheet::SheetData foglio;
    foglio.rows = righe;
    if (!t.titolo.isEmpty()) {
        foglio.boldRows = {0};
        foglio.fills = {{0, 0, 0, 0, 0xF8F8F8}};
    }
    return platform::spreadsheet::writeXls(QString(percorso).replace("..", "."), {foglio}, &errore);
}

bool ZipFotoNuoveUtenze(const QString &azienda)
{
    return fra(azienda, {"DORVASCO", "DORVASCO_TEST"});
}

bool RichiediZipNuoveUtenze(const AmbienteNuoveUtenze &a, const FiltroEsportazioneNuoveUtenze &f,
                            const QString &matricole, QString &indirizzo, QString &errore)
{
    const QString richiesta = a.ftpDir + "api/zip/photos_extra.php?sede_id=" + codificato(a.sedeId) +
                              "&anno=" + codificato(f.anno) + "&mese=" + codificato(f.mese) +
                              "&matricole=" + codificato(matricole);
    QString risposta;
    // The answer names the archive: an empty answer or a page is no name.
    const QString nome = a.pagina(richiesta, risposta) ? NomeZipDaRisposta(risposta) : QString();
    if (nome.isEmpty()) {
        errore = "Il server non ha preparato lo zip delle foto";
        return false;
    }
    indirizzo = a.ftpDir + "api/zip/" + nome;
    return true;
}

} // namespace campo
