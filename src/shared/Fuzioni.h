#pragma once
// The shared routine library in one include: text and numbers, fields, dates, rights, feedback,
// files and formats, the reference tables, the contract table, the note catalogue, the layout, the
// code translations and transcoders, the reading classification and the work-order helpers.

#include "shared/Funzioni_Enti_Coordinate.h"
#include "shared/Fuzioni_Appalti.h"
#include "shared/Fuzioni_Avanzamento.h"
#include "shared/Fuzioni_Campi.h"
#include "shared/Fuzioni_Cripta.h"
#include "shared/Fuzioni_Date.h"
#include "shared/Fuzioni_File.h"
#include "shared/Fuzioni_Formati.h"
#include "shared/Fuzioni_Lavorazioni.h"
#include "shared/Fuzioni_Numeri.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/Fuzioni_Postazione.h"
#include "shared/Fuzioni_Segnalazioni.h"
#include "shared/Fuzioni_Sistema.h"
#include "shared/Fuzioni_Tabelle.h"
#include "shared/Fuzioni_Testo.h"
#include "shared/Fuzioni_UtenzeNonTrattate.h"
#include "shared/MySql_Cataloghi.h"
#include "shared/MySql_Codifiche.h"
#include "shared/MySql_Localita.h"
#include "shared/MySql_Tracciato.h"
#include "shared/MySql_Trascodifiche.h"
#include "shared/main_prg_Classificazione.h"
#include "shared/main_prg_Conteggi.h"
