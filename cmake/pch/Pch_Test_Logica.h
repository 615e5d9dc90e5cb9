// Precompiled for the tests of logic: the logic headers with GoogleTest and Qt Test.
#pragma once
#include "Pch_Logica.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
