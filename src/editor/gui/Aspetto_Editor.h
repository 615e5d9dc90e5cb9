#pragma once
// The reading editor's ground: a dark grey on which its white captions and its light grey labels
// read.

#include <QColor>

namespace aspetto_editor {

inline const QColor Sfondo(98, 98, 98);
inline const QColor Didascalia(224, 224, 224);

} // namespace aspetto_editor
