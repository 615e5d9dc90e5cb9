// The sweep's two ends: the dump of the laddered schema every slice starts from, made once before
// them, and the figures of every run added up over its slices after them.

#include "support/Spazzata.h"

#include <gtest/gtest.h>
#include <iostream>

TEST(Spazzata, Preparazione)
{
    QString errore;
    ASSERT_TRUE(zt::spazzata::PreparaBase(errore)) << errore.toStdString();
}

TEST(Spazzata, Riepilogo)
{
    bool mancanti = false;
    const QStringList righe = zt::spazzata::Riepilogo(&mancanti);
    std::cout << "La spazzata, corsa per corsa:\n  " << righe.join("\n  ").toStdString() << std::endl;
    // A slice that failed has said so itself; one that did not run (a ctest -R of a few) is only noted.
    if (mancanti)
        std::cout << "(alcune fette non sono state eseguite)" << std::endl;
    // Told only as their run is still judged as before over work that stands: to be mended.
    const QStringList vecchi = zt::spazzata::GiudicatiColVecchioGiudizio();
    if (!vecchi.isEmpty())
        std::cout << vecchi.size() << " giri detti solo col giudizio di prima sul lavoro fatto:\n  "
                  << vecchi.join("\n  ").toStdString() << std::endl;
}
