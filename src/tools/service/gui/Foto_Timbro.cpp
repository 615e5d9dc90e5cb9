#include "tools/service/gui/Foto_Timbro.h"

#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <optional>

namespace servizio {

namespace {

constexpr int TwipPerPixel = 15;

struct Sovraimpressione {
    int punti = 0, margineDestro = 0, scostamentoBasso = 0; // points, twips, twips
};

std::optional<Sovraimpressione> sovraimpressione(int dimensione, const QString &azienda)
{
    if (dimensione == 0)
        return Sovraimpressione{10, 1400, 0};
    if (dimensione != 1)
        return std::nullopt;
    static const QHash<QString, Sovraimpressione> perAzienda = {
        {"DORVASCO_LOPU", {8, 50, 50}}, {"BASE", {18, 2500, 300}}, {"MULVO", {18, 1500, 300}}};
    return perAzienda.value(azienda.toUpper(), Sovraimpressione{11, 500, 150});
}

void disegna(QImage &img, const QString &testo, const QString &affiancamento, const Sovraimpressione &s)
{
    QFont carattere("Tahoma");
    carattere.setPixelSize(qMax(1, s.punti * 96 / 72));
    const QString scritta = affiancamento == "DESTRA" ? " " + testo + QString(16, ' ') : testo + " ";
    const QFontMetrics m(carattere);
    const int larghezza = m.horizontalAdvance(scritta), altezza = m.height();
    const int x = affiancamento == "DESTRA" ? img.width() - (s.margineDestro / TwipPerPixel + larghezza) : 0;
    const int y = img.height() - (altezza + s.scostamentoBasso / TwipPerPixel);
    QPainter p(&img);
    p.setFont(carattere);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(QColor(0, 0, 0));
    p.setPen(QColor(0, 255, 0));
    p.drawText(QRect(x, y, larghezza, altezza), Qt::AlignLeft | Qt::AlignTop, scritta);
}

// The photo's name with its extension as ".jpg".
QString nomeJpg(const QString &percorso)
{
    const QFileInfo f(percorso);
    const QString nome = f.fileName();
    const int punto = int(nome.lastIndexOf('.'));
    return f.dir().filePath((punto > 0 ? nome.left(punto) : nome) + ".jpg");
}

} // namespace

QString RadiceFotoBis()
{
    // The old workstation kept them in C:\fotobis\.
    const QString cartella = main_prg::LeggiImpostazione(main_prg::AppWorkstation, "SERVIZIO", "CartellaFotoBis",
                                                         QDir::home().filePath("fotobis"));
    return QDir(cartella).filePath(main_prg::Azienda.toLower() + "_" + main_prg::Sede_Nome.toLower());
}

QString CartellaSpecchio(const QString &radice, const QString &radiceFoto, const QString &cartellaFoto)
{
    QString relativa = radiceFoto.isEmpty() ? QString() : QDir(radiceFoto).relativeFilePath(cartellaFoto);
    if (relativa.isEmpty() || relativa.startsWith("..") || QDir::isAbsolutePath(relativa))
        relativa = QFileInfo(QDir::cleanPath(cartellaFoto)).fileName();
    return QDir::cleanPath(radice + "/" + relativa);
}

bool ScriviTestoBmpEConvertiInJpg(const QString &cartellaBmp, const QString &cartellaJpg, const QString &nome,
                                  const QString &testo, const QString &affiancamento, int dimensione,
                                  const QString &radiceSpecchio, const QString &azienda)
{
    const QString specchio = CartellaSpecchio(radiceSpecchio, main_prg::DirFOTO, cartellaJpg);
    if (!QDir().mkpath(specchio))
        return false;
    const QString destinazione = QDir(cartellaJpg).filePath(nome);
    if (!QFileInfo::exists(destinazione))
        return true;
    const QString sorgente = QDir(cartellaBmp).filePath(nome);
    // A source of exactly 65,535 bytes was a broken copy: nothing is stamped and the photo stays.
    const auto s = sovraimpressione(dimensione, azienda);
    if (!s || QFileInfo(sorgente).size() == 65535)
        return false;
    QImage img(sorgente);
    if (img.isNull())
        return false;
    img = img.convertToFormat(QImage::Format_RGB32);
    disegna(img, testo, affiancamento, *s);
    const QString jpg = nomeJpg(destinazione);
    if (jpg != destinazione && QFileInfo::exists(jpg))
        return false; // another photo already has the name the stamped one would take
    if (!img.save(QDir(specchio).filePath(nome), "BMP"))
        return false;
    QSaveFile f(jpg);
    if (!f.open(QIODevice::WriteOnly) || !img.save(&f, "JPG", 75) || !f.commit())
        return false;
    return jpg == destinazione || QFile::remove(destinazione);
}

} // namespace servizio
