#pragma once
// The branch database as the street-order tests start from it: the readings' columns the upgrade
// ladder adds, and the readings and both scratch tables empty.

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace zt {

inline void SvuotaOrdinamento(QSqlDatabase sede)
{
    for (const char *sql :
         {"alter table letture add column if not exists lavorazione_id int(10) unsigned DEFAULT 0",
          "alter table letture add column if not exists progressivo_istruzione int(10) unsigned "
          "DEFAULT 0",
          "delete from letture", "delete from riordini_vie", "delete from riordini_vie_da_zonalibro"}) {
        QSqlQuery q(sede);
        EXPECT_TRUE(q.exec(sql)) << sql << " " << q.lastError().text().toStdString();
    }
}

// Starts this test program again as another workstation that runs the test `filtro` (told by the
// variable `variabile`) and gives what it printed once it says whether it took its lock ("PRESO 1").
inline QByteArray AvviaPostazione(QProcess &p, const char *variabile, const QString &filtro, const QString &databases)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variabile, "1");
    env.insert("ZUX_TEST_DATABASES", databases);
    p.setProcessEnvironment(env);
    p.setProgram(QCoreApplication::applicationFilePath());
    p.setArguments({"--gtest_filter=" + filtro});
    p.start();
    QByteArray uscita;
    while (!uscita.contains("PRESO ") || !uscita.mid(uscita.indexOf("PRESO ")).contains('\n'))
        if (!p.waitForReadyRead(120000))
            break;
        else
            uscita += p.readAllStandardOutput();
    return uscita;
}

} // namespace zt
