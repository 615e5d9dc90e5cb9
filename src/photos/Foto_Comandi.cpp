#include "photos/Foto_Comandi.h"

#include "platform/Process.h"
#include "shared/text/Fuzioni_Gps.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace eseguiCommand {

platform::ProcessResult Esegui(const QString &programma, const QStringList &argomenti)
{
    const platform::ProcessResult r = platform::ProcessRunner(TempoMassimoMs).run(programma, argomenti);
    // A helper that did not run to its end is a failed step of the run under way; its exit code is
    // the caller's to read (zbar's 4 is "no code found").
    if (!r.started) {
        main_prg::ScriviLog("RunCommand: " + programma + " non avviato [ " + r.error + " ]");
        main_prg::SegnalaPassoFallito("il programma " + programma + " non si avvia [ " + r.error + " ]");
    } else if (r.timedOut || r.crashed) {
        main_prg::ScriviLog("RunCommand: " + programma + " fermato al limite di tempo o interrotto");
        main_prg::SegnalaPassoFallito("il programma " + programma + " non ha finito il suo lavoro");
    }
    return r;
}

QString RunCommand(const QString &programma, const QStringList &argomenti)
{
    const platform::ProcessResult r = Esegui(programma, argomenti);
    if (!r.started)
        return {};
    QByteArray out = r.out;
    out.replace('\0', QByteArray());
    return QString::fromLocal8Bit(out);
}

} // namespace eseguiCommand

namespace cartoline {

namespace {

// A positive option value in its shortest form with "." (the converter reads the C locale).
std::optional<QString> Positivo(const QString &testo)
{
    const double v = Fuzioni::ValDecimale(testo);
    if (!(v > 0))
        return std::nullopt;
    return QString::number(v, 'g', 15);
}

std::optional<QString> Formato(const QString &uscita)
{
    const QString e = GetEstensioneFile(uscita);
    if (e == u"JPEG" || e == u"JPG")
        return QStringLiteral("jpeg");
    if (e == u"PNG")
        return QStringLiteral("png");
    if (e == u"TIFF")
        return QStringLiteral("tiff");
    return std::nullopt;
}

} // namespace

QString ProgrammaConvertitore()
{
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PERCORSI", "convertitore", "convert");
}

std::optional<QStringList> ArgomentiConversione(const QString &ingresso, const QString &uscita,
                                                const OpzioniConversione &o)
{
    const std::optional<QString> formato = Formato(uscita);
    if (!formato)
        return std::nullopt;
    QStringList a{ingresso};
    if (o.veriColori)
        a << "-type"
          << "TrueColor";
    a << o.extra;
    if (o.dpi >= 1)
        a << "-units"
          << "PixelsPerInch"
          << "-density" << QString::number(o.dpi);
    if (!o.resize.isEmpty() && o.resize.endsWith('%'))
        a << "-resize" << o.resize + 'x' + o.resize;
    const std::optional<QString> luminosita = Positivo(o.brightness);
    const std::optional<QString> contrasto = o.autoContrasto ? std::nullopt : Positivo(o.contrast);
    if (luminosita || contrasto)
        a << "-brightness-contrast" << luminosita.value_or("0") + 'x' + contrasto.value_or("0");
    if (const std::optional<QString> s = Positivo(o.sharpen))
        a << "-sharpen"
          << "0x" + *s;
    if (o.autoContrasto)
        a << "-auto-level";
    // The format prefix fixes the output whatever the name says, as the old "-out" did.
    a << *formato + ':' + uscita;
    return a;
}

bool ConvertiImmagine(const QString &ingresso, const QString &uscita, const OpzioniConversione &o)
{
    const QString programma = ProgrammaConvertitore();
    const bool trovato =
        programma.contains('/') ? QFileInfo::exists(programma) : !QStandardPaths::findExecutable(programma).isEmpty();
    if (!QFileInfo::exists(ingresso) || !trovato)
        return false;
    if (QFileInfo::exists(uscita))
        CancellaFile(uscita);
    const std::optional<QStringList> argomenti = ArgomentiConversione(ingresso, uscita, o);
    if (!argomenti) {
        main_prg::MostraMessaggio("#", "Conversione immagini", "Formato file immagine output non prevista !");
        return false;
    }
    const platform::ProcessResult r = eseguiCommand::Esegui(programma, *argomenti);
    // Stopped at the time limit, ended by a signal or by an error of its own, the converter may
    // have left a piece of the image: that is no conversion.
    if (!r.ok()) {
        if (r.started && !r.timedOut && !r.crashed)
            main_prg::ScriviLog("Conversione di " + ingresso + " non riuscita [ uscita " + QString::number(r.exitCode) +
                                ": " + QString::fromLocal8Bit(r.err).trimmed().left(200) + " ]");
        CancellaFile(uscita);
        return false;
    }
    // The runner has waited for the program to end, so the file is complete when it is there.
    return QFileInfo::exists(uscita);
}

qint64 GetDimensioneFile(const QString &percorso)
{
    const QFileInfo f(percorso);
    return f.isFile() ? f.size() : -1;
}

void CancellaFile(const QString &percorso)
{
    QFile::remove(percorso);
}

QString GetEstensioneFile(const QString &nome)
{
    const qsizetype punto = nome.lastIndexOf('.');
    return punto < 0 ? QString() : nome.mid(punto + 1).toUpper();
}

} // namespace cartoline
