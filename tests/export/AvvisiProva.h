#pragma once
// The run's warnings of one rule: none, or exactly one that begins with the given text and keeps
// the file from being delivered automatically.

#include "export/rules/Regola.h"

#include <gtest/gtest.h>

namespace zt {

inline void VerificaAvviso(const esportazione::ContestoRegola &ctx, const char *inizio)
{
    if (!*inizio) {
        EXPECT_TRUE(ctx.avvisi.isEmpty()) << ctx.avvisi.join("\n").toStdString();
        EXPECT_FALSE(ctx.nonInviare);
        return;
    }
    ASSERT_EQ(ctx.avvisi.size(), 1);
    EXPECT_TRUE(ctx.avvisi[0].startsWith(QString::fromUtf8(inizio))) << ctx.avvisi[0].toStdString();
    EXPECT_TRUE(ctx.nonInviare);
}

} // namespace zt
