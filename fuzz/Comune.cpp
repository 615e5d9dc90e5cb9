#include "Comune.h"

#include "platform/LibreOffice.h"
#include "platform/UiPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fz {

namespace {

class PortaSilenziosa : public ui::Port {
public:
    ui::Answer ask(const ui::Request &) override { return ui::answered(false); }
};

QTemporaryDir *cartella = nullptr;

} // namespace

void Prepara()
{
    static bool fatto = false;
    if (fatto)
        return;
    fatto = true;
    static int argc = 1;
    static char nome[] = "zux4-fuzz";
    static char *argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
    static PortaSilenziosa porta;
    ui::setPort(&porta);
    // The readers are what is fuzzed: a workbook the .xls helper gives up on ends with its message
    // rather than in a LibreOffice conversion of seconds.
    platform::spreadsheet::libreOfficeLimits().allowed = false;
    cartella = new QTemporaryDir;
}

QString Cartella()
{
    return cartella->path();
}

void Svuota()
{
    QDir d(Cartella());
    d.removeRecursively();
    QDir().mkpath(Cartella());
}

QString Scrivi(const QString &nome, const QByteArray &dati)
{
    const QString p = Cartella() + '/' + nome;
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dati) != dati.size())
        Violato("input non scrivibile nella cartella privata");
    return p;
}

void Violato(const char *cosa)
{
    std::fprintf(stderr, "fuzz: %s\n", cosa);
    std::abort();
}

} // namespace fz
