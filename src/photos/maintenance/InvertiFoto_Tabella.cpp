#include "photos/maintenance/InvertiFoto_Tabella.h"

#include "shared/foto/Foto_Nomi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/Gestione_FTP.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <optional>

namespace foto {

namespace {

struct Coppia {
    int righe = 0;
    QString flagA, flagB; // photo flags 1 to 3 as "0"/"1"
    int presenti = 0;     // flags set on the two
};

QString flagTre(const MySql::Recordset &rs, int *presenti)
{
    QString f;
    for (int n = 1; n <= 3; ++n) {
        const bool c = Fuzioni::ValoreNumerico(rs.TxtNum("flag_foto_" + QString::number(n))) == 1;
        f += c ? '1' : '0';
        *presenti += c;
    }
    return f;
}

// The two readings, locked until the end of the transaction; nothing on a database error.
std::optional<Coppia> bloccaLetture(const ScambioTabella &s)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select sequenza, flag_foto_1, flag_foto_2, flag_foto_3 from letture where lavorazione_id=? "
                       "and sequenza in (?,?) order by id for update",
                       {s.idLavorazione, s.sequenzaA, s.sequenzaB}, "Inverti foto in tabella"))
        return std::nullopt;
    Coppia c;
    for (; !rs.Eof(); rs.MoveNext(), ++c.righe) {
        const bool a = rs.Txt("sequenza").toLongLong() == s.sequenzaA.toLongLong();
        (a ? c.flagA : c.flagB) = flagTre(rs, &c.presenti);
    }
    return c;
}

qint64 recordFoto(const ScambioTabella &s)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select count(*) as tot from foto where lavorazione_id=? and sequenza in (?,?)",
                       {s.idLavorazione, s.sequenzaA, s.sequenzaB}, "Inverti foto in tabella") ||
        rs.Eof())
        return -1;
    return rs.TxtNum("tot").toLongLong();
}

bool sposta(const ScambioTabella &s, const QString &da, const QString &a)
{
    return MySql::Esegui(1,
                         "update foto set sequenza=?, data_pubblicazione=?, ora_pubblicazione=?, data_lettura='', "
                         "scaricata=1 where lavorazione_id=? and sequenza=? and data_lettura='REVERSE'",
                         {a, s.adesso.toString("yyyyMMdd"), s.adesso.toString("HHmmss"), s.idLavorazione, da},
                         "Inverti foto in tabella");
}

bool scriviFlag(const ScambioTabella &s, const QString &flag, const QString &sequenza)
{
    return MySql::Esegui(1,
                         "update letture set flag_foto_1=?, flag_foto_2=?, flag_foto_3=? where progressivo=? and "
                         "sequenza=?",
                         {flag.mid(0, 1), flag.mid(1, 1), flag.mid(2, 1), s.progressivo, sequenza},
                         "Inverti foto in tabella");
}

esiti::Esito nonDueLetture()
{
    return esiti::Esito::Errore("#", "Impossibile Continuare",
                                "I due PDR specificati non appartengono a due letture allo stato LET. Non è possibile "
                                "continuare");
}

esiti::Esito giaProcessate(const ScambioTabella &s)
{
    return esiti::Esito::Errore(
        "#", "Impossibile Continuare",
        "Le foto da scambiare sono ormai state processate dal sistema per cui si può solo invertirle manualmente "
        "\r\nLav= " +
            s.progressivo + "\r\nSequenzaA= " + s.sequenzaA + "\r\nSequenzaB= " + s.sequenzaB);
}

} // namespace

esiti::Esito ControllaSequenzeTabella(const QString &sequenzaA, const QString &sequenzaB)
{
    if (Fuzioni::IsIntero(sequenzaA.trimmed()) && Fuzioni::IsIntero(sequenzaB.trimmed()))
        return esiti::Esito::Riuscito();
    return esiti::Esito::Errore("!", "Processo interrotto",
                                "Non sono presenti i dati completi delle due utenze. Impossibile continuare");
}

esiti::Esito ScambiaInTabella(const ScambioTabella &dato)
{
    if (const esiti::Esito e = ControllaSequenzeTabella(dato.sequenzaA, dato.sequenzaB); !e.ok)
        return e;
    ScambioTabella s = dato;
    s.sequenzaA = s.sequenzaA.trimmed();
    s.sequenzaB = s.sequenzaB.trimmed();
    esiti::Esito rifiuto = esiti::Esito::Riuscito();
    const bool fatto = MySql::InTransazione(1, [&] {
        rifiuto = esiti::Esito::Riuscito();
        const std::optional<Coppia> c = bloccaLetture(s);
        if (!c)
            return false;
        if (c->righe != 2 || c->flagA.isEmpty() || c->flagB.isEmpty()) {
            rifiuto = nonDueLetture();
            return false;
        }
        const qint64 record = recordFoto(s);
        if (record < 0)
            return false;
        if (record < c->presenti) {
            rifiuto = giaProcessate(s);
            return false;
        }
        // The marker keeps the second move from taking back what the first one moved.
        return MySql::Esegui(1, "update foto set data_lettura='REVERSE' where lavorazione_id=? and sequenza in (?,?)",
                             {s.idLavorazione, s.sequenzaA, s.sequenzaB}, "Inverti foto in tabella") &&
               sposta(s, s.sequenzaA, s.sequenzaB) && sposta(s, s.sequenzaB, s.sequenzaA) &&
               scriviFlag(s, c->flagA, s.sequenzaB) && scriviFlag(s, c->flagB, s.sequenzaA);
    });
    if (fatto)
        return esiti::Esito::Riuscito();
    if (!rifiuto.ok)
        return rifiuto;
    return esiti::Esito::Errore("#", "Errore", "Errore inverti foto [ " + MySql::UltimoErrore + " ]");
}

QString CartellaFtpFotoLettura(const QString &azienda, const QString &sedeNome, const QString &progressivo,
                               const QString &sequenza)
{
    return "/public/www/ZUX_4/foto/" + azienda.toLower() + "_" + sedeNome.toLower() + "/lav_" + Sei(progressivo) + "/" +
           Fuzioni::GetPercorsoDaSequenza(Sei(sequenza));
}

QString PrefissoFtpFotoLettura(const QString &progressivo, const QString &sequenza)
{
    return Sei(progressivo) + "_" + Sei(sequenza);
}

QString HostFtpFoto(const QString &ftpHost)
{
    return QString(ftpHost).remove("http:").remove('/');
}

bool ApriFtpFoto()
{
    auto ftp = std::make_unique<platform::FtpSession>();
    QString host = HostFtpFoto(main_prg::ftp_host);
    int porta = 21;
    if (const int c = int(host.lastIndexOf(':')); c > 0) {
        bool ok = false;
        const int p = host.mid(c + 1).toInt(&ok);
        if (ok) {
            porta = p;
            host.truncate(c);
        }
    }
    ftp->setHost(host, porta);
    ftp->setAccount(main_prg::ftp_user, main_prg::ftp_password);
    ftp->setPassive(true);
    const bool connesso = ftp->connect();
    if (!connesso)
        main_prg::ScriviLog("### Errore connessione FTP [ " + ftp->lastError() + " ]");
    if (Gestione_FTP::ConnessioneFtp && Gestione_FTP::ConnessioneFtp->isConnected())
        Gestione_FTP::ConnessioneFtp->disconnect();
    Gestione_FTP::ConnessioneFtp = std::move(ftp);
    // Not the folder a later opening asks for: that one opens afresh.
    Gestione_FTP::FtpConnesso = false;
    return connesso;
}

int CANCELLA_FOTO_FTP(const QString &progressivo, const QString &sequenza)
{
    if (!ApriFtpFoto())
        return -1;
    platform::FtpSession &ftp = *Gestione_FTP::ConnessioneFtp;
    if (!ftp.changeDir(CartellaFtpFotoLettura(main_prg::Azienda, main_prg::Sede_Nome, progressivo, sequenza)))
        return -1;
    const std::optional<QStringList> nomi = ftp.list();
    if (!nomi)
        return -1;
    const QString prefisso = PrefissoFtpFotoLettura(progressivo, sequenza);
    int tolte = 0;
    for (const QString &nome : *nomi)
        if (nome.startsWith(prefisso) && ftp.remove(nome))
            ++tolte;
    return tolte;
}

} // namespace foto
