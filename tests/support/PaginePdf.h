#pragma once
// A PDF's pages rendered back to pictures with pdftoppm, for the tests that look at printed sheets.

#include <QDir>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <gtest/gtest.h>

namespace zt {

// The pages as pictures at 72 dots per inch (one dot = 20 twips), written into `cartella`.
inline QList<QImage> PaginePdf(const QString &pdf, const QString &cartella)
{
    QDir().mkpath(cartella);
    for (const QString &f : QDir(cartella).entryList({"pagina*.png"}, QDir::Files))
        QFile::remove(cartella + "/" + f);
    QProcess p;
    p.start("pdftoppm", {"-r", "72", "-png", pdf, cartella + "/pagina"});
    EXPECT_TRUE(p.waitForFinished(30000));
    QList<QImage> out;
    for (const QString &f : QDir(cartella).entryList({"pagina*.png"}, QDir::Files, QDir::Name))
        out << QImage(cartella + "/" + f);
    return out;
}

// Dark pixels inside a box given in twips.
inline int PuntiScuri(const QImage &img, int left, int top, int width, int height)
{
    int n = 0;
    for (int y = std::max(top, 0) / 20; y < (top + height) / 20 && y < img.height(); ++y)
        for (int x = std::max(left, 0) / 20; x < (left + width) / 20 && x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                ++n;
    return n;
}

// One word of a PDF page with its box in twips from the page's corner, as pdftotext finds it.
struct ParolaPdf {
    QString testo;
    int left = 0, top = 0, right = 0, bottom = 0;
    int pagina = 0;
};

// Every word of the PDF, page after page, in the order pdftotext reads them.
inline QList<ParolaPdf> ParolePdf(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression parola(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<ParolaPdf> out;
    int pagina = 0;
    for (auto it = parola.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++pagina;
            continue;
        }
        const auto twip = [&m](int i) { return int(m.captured(i).toDouble() * 20); };
        out << ParolaPdf{m.captured(5), twip(1), twip(2), twip(3), twip(4), pagina};
    }
    return out;
}

} // namespace zt
