#pragma once
// The previous generation's outcome of a reading turned into this system's note code and note text.

#include "tools/migration/Esiti_Zux3.h"

#include <QString>

namespace migrazione {

// DULM code set: sets `segn1` and may change `nota`. Codes compare as exact texts.
void TrascodificaEsitoDULMInZux4(QString esito, QString segn, const QString &ill, const QString &ina, QString &segn1,
                                 QString &nota, const TabelleEsitiZux3 &t = TabelleEsiti);
// VEMBO code set: changes only `nota`; `segn1` comes back as passed.
void TrascodificaEsitoVEMBOInZux4(const QString &esito, const QString &segn, const QString &ill, const QString &ina,
                                  QString &segn1, QString &nota, const QString &acc,
                                  const TabelleEsitiZux3 &t = TabelleEsiti);

} // namespace migrazione
