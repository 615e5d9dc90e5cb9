#include "startup/DSN.h"

#include "platform/Odbc.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

namespace DSN {

namespace {

struct Sorgente {
    QString nome;
    QList<QPair<QString, QString>> attributi;
};

bool sorgente(int target, Sorgente &s, QString &errore)
{
    QString database;
    if (target == 0) {
        s.nome = MySql::DSNMain;
        database = MySql::DBMain;
    } else {
        const Fuzioni::RecordSede *sede = Fuzioni::SedeDaId(main_prg::Sede_id);
        if (!sede) {
            errore = "Sede_id fuori intervallo [" + main_prg::Sede_id + "]";
            return false;
        }
        s.nome = sede->sede_DSN;
        database = sede->sede_db;
    }
    s.attributi = {{"DSN", s.nome},       {"user", MySql::Login},    {"pwd", QString()},
                   {"port", MySql::Port}, {"server", MySql::Server}, {"database", database}};
    return true;
}

QString testo(const Sorgente &s)
{
    QString t;
    for (const auto &a : s.attributi)
        t += a.first + "=" + a.second + QChar(0);
    return t;
}

} // namespace

QString AttributiPerLog(int target)
{
    Sorgente s;
    QString errore;
    return sorgente(target, s, errore) ? testo(s) : QString();
}

bool CreaDsn(int target)
{
    if (target != 0 && target != 1)
        return true;
    Sorgente s;
    QString errore;
    if (!sorgente(target, s, errore)) {
        main_prg::ScriviLog("### Errore nella creazione DSN target=" + QString::number(target) + " [ " + errore + " ]");
        return false;
    }
    main_prg::ScriviLog((target == 0 ? "Attributi DSN di Sistema: " : "Attributi DSN Sede: ") + testo(s));
    if (s.nome.trimmed().isEmpty())
        return true; // nothing to name: the connections need no data source
    CreaDsnDiSistema(s.nome, MySql::Driver, testo(s));
    return true;
}

void CreaDsnDiSistema(const QString &nome, const QString &driver, const QString &attributi)
{
    QList<QPair<QString, QString>> lista;
    for (const QString &voce : attributi.split(QChar(0), Qt::SkipEmptyParts)) {
        const int uguale = int(voce.indexOf('='));
        if (uguale <= 0)
            continue;
        const QString chiave = voce.left(uguale).trimmed();
        // The name is the data source's section; the password stays out of the file.
        if (chiave.compare("DSN", Qt::CaseInsensitive) == 0 || chiave.compare("pwd", Qt::CaseInsensitive) == 0)
            continue;
        lista.append({chiave, voce.mid(uguale + 1)});
    }
    QString nomeDriver = driver;
    nomeDriver.remove('{').remove('}');
    main_prg::ScriviLog("Il DSN non esiste, quindi ora lo creo");
    QString errore;
    if (!platform::odbc::writeDataSource(nome, nomeDriver, lista, &errore))
        main_prg::ScriviLog("# Errore nella creazione del DSN [ " + errore + " ]");
}

} // namespace DSN
