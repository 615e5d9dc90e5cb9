#include "export/run/Spedizione_InCorso.h"

#include "export/output/Cartella_Spedizione.h"
#include "export/run/Presa_Letture.h"
#include "export/run/Presa_Spedizione.h"
#include "export/run/Spedizione_Controllo.h"
#include "export/run/Trasporto_Dati.h"
#include "platform/Paths.h"
#include "startup/MySql.h"
#include "startup/MySql_Incerto.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace esportazione {

namespace {

const char *const Prefisso = "SPEDIZIONE_IN_CORSO_";

const char *nomeFase(SpedizioneInCorso::Fase f)
{
    switch (f) {
    case SpedizioneInCorso::Fase::Scrittura:
        return "scrittura";
    case SpedizioneInCorso::Fase::Pubblicazione:
        return "pubblicazione";
    case SpedizioneInCorso::Fase::Pubblicato:
        return "pubblicato";
    }
    return "scrittura";
}

SpedizioneInCorso::Fase fase(const QString &nome)
{
    if (nome == u"pubblicato")
        return SpedizioneInCorso::Fase::Pubblicato;
    if (nome == u"pubblicazione")
        return SpedizioneInCorso::Fase::Pubblicazione;
    return SpedizioneInCorso::Fase::Scrittura;
}

bool leggi(const QString &percorso, SpedizioneInCorso &s)
{
    QSettings q(percorso, QSettings::IniFormat);
    if (q.status() != QSettings::NoError || q.value("presa").toString().isEmpty())
        return false;
    s.fase = fase(q.value("fase").toString());
    s.database = q.value("database").toString();
    s.presa = q.value("presa").toString();
    s.chiave = q.value("chiave").toString();
    s.azienda = q.value("azienda").toString();
    s.lavorazione = q.value("lavorazione").toLongLong();
    s.idFile = q.value("id_file").toLongLong();
    s.appaltoId = q.value("appalto_id").toInt();
    s.numeroInvio = q.value("numero_invio").toInt();
    s.ultimaSequenza = q.value("ultima_sequenza").toLongLong();
    s.ultimoId = q.value("ultimo_id").toLongLong();
    s.quante = q.value("quante").toLongLong();
    const int n = q.beginReadArray("file");
    for (int i = 0; i < n; ++i) {
        q.setArrayIndex(i);
        s.file << FileInCorso{q.value("provvisorio").toString(), q.value("finale").toString()};
    }
    q.endArray();
    return true;
}

// The files in the folder of `percorso` whose names begin with its name and `dopo`.
void togliConPrefisso(const QString &percorso, const QString &dopo)
{
    const QFileInfo i(percorso);
    const QString prefisso = i.fileName() + dopo;
    QDir cartella = i.absoluteDir();
    for (const QString &n : cartella.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (n.startsWith(prefisso))
            cartella.remove(n);
}

// What the run wrote under provisional names: its files, the copies its writers made beside them
// (named after them: a workbook's, a copy's ".part-"), and its own folders.
void togliProvvisori(const SpedizioneInCorso &s)
{
    for (const FileInCorso &f : s.file) {
        if (ECartellaSpedizione(f.provvisorio)) {
            TogliCartellaSpedizione(f.provvisorio);
            continue;
        }
        if (!f.provvisorio.isEmpty() && f.provvisorio != f.finale) {
            QFile::remove(f.provvisorio);
            togliConPrefisso(f.provvisorio, QStringLiteral("."));
        }
        // A copy onto the delivered name from another disk goes beside it first.
        if (!f.finale.isEmpty())
            togliConPrefisso(f.finale, QStringLiteral(".part-"));
    }
}

// The side files and sheets of a shipment that stands go where its file went.
QStringList pubblicaCartelle(const SpedizioneInCorso &s)
{
    QStringList rimasti;
    for (const FileInCorso &f : s.file)
        if (QString errore;
            ECartellaSpedizione(f.provvisorio) && !PubblicaCartellaSpedizione(f.provvisorio, f.finale, errore)) {
            main_prg::ScriviLog("### " + errore);
            rimasti << f.provvisorio;
        }
    return rimasti;
}

// The journal's readings already shipped with its number: the run's own commit went through (its
// answer lost) before the journal could go.
qint64 giaSpedite(const SpedizioneInCorso &s)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select count(*) as n from letture where progressivo=? and indice_file=? and stato='SPE' and "
                       "numero_invio=? and (sequenza < ? or (sequenza = ? and id <= ?))",
                       {s.lavorazione, s.idFile, s.numeroInvio, s.ultimaSequenza, s.ultimaSequenza, s.ultimoId},
                       QStringLiteral("nel contare le letture già spedite")) ||
        rs.Eof())
        return -1;
    return rs.TxtNum("n").toLongLong();
}

// The readings of the journal become shipped, with everything the run's commit would have done.
bool concludi(const SpedizioneInCorso &s, QString &testo)
{
    // The readings the commit would have marked: still SEL, and nobody else ships this file meanwhile.
    const Condizione c = CondizioneScritte(s.lavorazione, s.idFile, s.ultimaSequenza, s.ultimoId);
    qint64 segnate = -1;
    const MySql::AccertamentoDelCommit accerta(1, [&] { return MarcaturaRegistrata(c, segnate); });
    MySql::Transazione t(1);
    if (!t.Ok())
        return false;
    if (!SalvaTrasportoDati(c, s.lavorazione, s.appaltoId, s.azienda))
        return false;
    if (ConControlloRispedizione(s.chiave)) {
        LetturaRispedita r;
        if (!ScriviSpedizioneControllo(c, s.numeroInvio, r)) {
            if (r.pdr.isEmpty())
                return false;
            main_prg::ScriviLog("### Spedizione interrotta: la lettura con PDR=" + r.pdr + " e sequenza " + r.sequenza +
                                " risultava già trasmessa all'ente");
        }
    }
    segnate = SegnaLettureSpedite(s.lavorazione, s.idFile, s.ultimaSequenza, s.ultimoId, s.numeroInvio);
    if (segnate < 0)
        return false;
    if (!MySql::Esegui(1,
                       "update caricofile set caricofile_numero_invio=? where caricofile_id=? and "
                       "caricofile_numero_invio<?",
                       {s.numeroInvio, s.idFile, s.numeroInvio},
                       QStringLiteral("nel completare la spedizione interrotta")))
        return false;
    if (!t.Commit())
        return false;
    const QStringList rimasti = pubblicaCartelle(s);
    togliProvvisori(s);
    testo = "Spedizione interrotta del file " + s.file.value(0).finale + " completata: ";
    const QString invio = " con l'invio " + QString::number(s.numeroInvio);
    if (segnate == 0 && s.quante > 0 && giaSpedite(s) == s.quante)
        testo += "le sue " + QString::number(s.quante) + " letture risultavano già spedite" + invio;
    else if (segnate != s.quante)
        testo += QString::number(segnate) + " letture segnate come spedite" + invio + " (il file ne contiene " +
                 QString::number(s.quante) +
                 ": le altre non erano più da spedire, controllare il file prima di inviarlo)";
    else
        testo += QString::number(segnate) + " letture segnate come spedite" + invio;
    if (!rimasti.isEmpty())
        testo += "; i report e le schede della spedizione non sono andati al loro posto e sono stati tolti (" +
                 rimasti.join(", ") + ")";
    return true;
}

// The files stand under their delivered names: the provisional result file was renamed onto its name.
bool pubblicata(const SpedizioneInCorso &s)
{
    if (s.fase == SpedizioneInCorso::Fase::Pubblicato)
        return true;
    if (s.fase != SpedizioneInCorso::Fase::Pubblicazione || s.file.isEmpty())
        return false;
    const FileInCorso &f = s.file.first();
    return QFileInfo::exists(f.finale) && (f.provvisorio.isEmpty() || !QFileInfo::exists(f.provvisorio));
}

bool risolvi(const QString &dirOut, const QString &percorso, QStringList *descrizioni)
{
    SpedizioneInCorso s;
    if (!leggi(percorso, s)) {
        main_prg::ScriviLog("### Giornale di spedizione illeggibile: " + percorso);
        return false;
    }
    if (s.database != MySql::NomeDatabase(1))
        return true; // another database's run
    PresaSpedizione presa;
    QString errore;
    if (presa.PrendiNome(s.presa, errore) != PresaSpedizione::Esito::Presa)
        return true; // its run is alive (or the server cannot say): not ours to touch
    // The claim is ours: the journal may have gone with a run that finished meanwhile.
    if (!QFileInfo::exists(percorso))
        return true;
    QString testo;
    if (pubblicata(s)) {
        if (!concludi(s, testo)) {
            main_prg::ScriviLog("### Spedizione interrotta del file " + s.file.value(0).finale +
                                " da completare: il database non ha risposto [ " + MySql::UltimoErrore + " ]");
            return false;
        }
    } else {
        const auto riportate = LasciaLetture(s.presa);
        if (!riportate)
            return false;
        togliProvvisori(s);
        testo = "Spedizione interrotta del file " + s.file.value(0).finale +
                " annullata: il file non era stato pubblicato, le sue letture restano da spedire";
        if (!riportate->Testo().isEmpty())
            testo += "; " + riportate->Testo();
    }
    main_prg::ScriviLog("### " + testo);
    if (descrizioni)
        *descrizioni << testo;
    TogliSpedizioneInCorso(dirOut, s.presa);
    return true;
}

// The readings claimed by runs that died before their journal was written (or after it was
// resolved): nobody holds their file's claim any more, and no journal names them.
bool lasciaPreseOrfane(const QString &dirOut, QStringList *descrizioni)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select presa, max(progressivo) as lavorazione from letture_in_spedizione group by presa",
                       {}, QStringLiteral("letture prese da spedizioni interrotte")))
        return false;
    bool ok = true;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nome = rs.Txt("presa");
        if (const QString giornale = FileSpedizioneInCorso(dirOut, nome);
            !giornale.isEmpty() && QFileInfo::exists(giornale))
            continue; // its journal decides
        PresaSpedizione presa;
        QString errore;
        if (presa.PrendiNome(nome, errore) != PresaSpedizione::Esito::Presa)
            continue; // its run is alive
        const auto riportate = LasciaLetture(nome);
        if (!riportate) {
            ok = false;
            continue;
        }
        main_prg::ScriviLog("### Letture prese dalla spedizione interrotta " + nome + " rilasciate");
        if (riportate->Testo().isEmpty())
            continue;
        const QString testo = "Spedizione interrotta del file con id " + nome.section('_', -1) + " della lavorazione " +
                              rs.TxtNum("lavorazione") + ": " + riportate->Testo();
        main_prg::ScriviLog("### " + testo);
        if (descrizioni)
            *descrizioni << testo;
    }
    return ok;
}

} // namespace

QString CartellaSpedizioniInCorso(const QString &dirOut)
{
    const QString base = main_prg::DirIN.trimmed().isEmpty() ? dirOut : main_prg::DirIN;
    if (base.trimmed().isEmpty())
        return {};
    return QDir(base).filePath("QUERIES");
}

QString FileSpedizioneInCorso(const QString &dirOut, const QString &presa)
{
    const QString cartella = CartellaSpedizioniInCorso(dirOut);
    return cartella.isEmpty() ? QString() : QDir(cartella).filePath(Prefisso + presa + ".ini");
}

bool SegnaSpedizioneInCorso(const QString &dirOut, const SpedizioneInCorso &s)
{
    const QString file = FileSpedizioneInCorso(dirOut, s.presa);
    if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    // Written beside and renamed over: a kill while writing leaves the previous journal whole.
    const QString nuovo = file + ".nuovo";
    QFile::remove(nuovo);
    {
        QSettings q(nuovo, QSettings::IniFormat);
        q.setValue("fase", nomeFase(s.fase));
        q.setValue("database", s.database);
        q.setValue("presa", s.presa);
        q.setValue("chiave", s.chiave);
        q.setValue("azienda", s.azienda);
        q.setValue("lavorazione", s.lavorazione);
        q.setValue("id_file", s.idFile);
        q.setValue("appalto_id", s.appaltoId);
        q.setValue("numero_invio", s.numeroInvio);
        q.setValue("ultima_sequenza", s.ultimaSequenza);
        q.setValue("ultimo_id", s.ultimoId);
        q.setValue("quante", s.quante);
        q.beginWriteArray("file", int(s.file.size()));
        for (int i = 0; i < s.file.size(); ++i) {
            q.setArrayIndex(i);
            q.setValue("provvisorio", s.file[i].provvisorio);
            q.setValue("finale", s.file[i].finale);
        }
        q.endArray();
        q.sync();
        if (q.status() != QSettings::NoError)
            return false;
    }
    if (platform::paths::replaceFile(nuovo, file))
        return true;
    QFile::remove(nuovo); // the previous journal stays whole; this one would only be found again
    return false;
}

void TogliSpedizioneInCorso(const QString &dirOut, const QString &presa)
{
    if (const QString file = FileSpedizioneInCorso(dirOut, presa); !file.isEmpty())
        QFile::remove(file);
}

void DiciSpedizioniRipristinate(const QStringList &descrizioni)
{
    if (!descrizioni.isEmpty())
        main_prg::MostraMessaggio("!", "Spedizioni interrotte", descrizioni.join("\r\n\r\n"));
}

bool RipristinaSpedizioniInterrotte(const QString &dirOut, QStringList *descrizioni)
{
    const QString cartella = CartellaSpedizioniInCorso(dirOut);
    bool ok = true;
    if (!cartella.isEmpty()) {
        const QStringList giornali = QDir(cartella).entryList({QString(Prefisso) + "*.ini"}, QDir::Files, QDir::Name);
        for (const QString &g : giornali)
            ok = risolvi(dirOut, QDir(cartella).filePath(g), descrizioni) && ok;
    }
    return lasciaPreseOrfane(dirOut, descrizioni) && ok;
}

} // namespace esportazione
