// Precompiled for the window tests: the window headers with GoogleTest and Qt Test.
#pragma once
#include "Pch_Finestre.h"
#include "Pch_Test_Logica.h"
