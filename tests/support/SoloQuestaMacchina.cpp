/*
 * Hands the transfer layer a callback that records a non-fatal failure, so the test body runs on.
 */
#include "support/SoloQuestaMacchina.h"

#include "platform/Transfer.h"

#include <gtest/gtest.h>

namespace zt {

void SoloQuestaMacchina()
{
    platform::limitTransfersToThisMachine([](const QString &indirizzo) {
        ADD_FAILURE() << "a request to an address outside this machine: " << indirizzo.toStdString();
    });
}

} // namespace zt
