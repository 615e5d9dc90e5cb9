// Values as the client library hands them over, whatever their bytes: each becomes exactly one cell,
// a NULL or a cell of its kind's size, read without passing its end; a well-formed value comes back
// as it was written.
#include "Comune.h"
#include "platform/ClientCells.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using platform::client::Form;
using platform::odbc::Kind;

namespace {

constexpr std::pair<Form, Kind> Forme[] = {{Form::Raw, Kind::Text},           {Form::Signed, Kind::LongLong},
                                           {Form::Unsigned, Kind::ULongLong}, {Form::Bits, Kind::UInt},
                                           {Form::Real, Kind::Double},        {Form::Date, Kind::Date},
                                           {Form::Time, Kind::Time},          {Form::DateTime, Kind::DateTime}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    if (size < 1)
        return 0;
    const auto [forma, tipo] = Forme[data[0] % std::size(Forme)];
    // The value copied alone, so that a read past its end meets the sanitizer.
    const QByteArray valore = fz::Dati(data + 1, size - 1);
    platform::odbc::Rows righe(2);
    righe.startRow();
    platform::client::storeCell(righe, forma, valore.constData(), size_t(valore.size()));
    righe.addCell("x", 1);
    if (righe.count() != 1 || righe.cell(0, 1) != QByteArrayView("x"))
        fz::Violato("un valore che non ha dato una cella sola");
    const QByteArrayView cella = righe.cell(0, 0);
    const qsizetype fissa = platform::odbc::fixedSize(tipo);
    if (forma == Form::Raw && cella != QByteArrayView(valore))
        fz::Violato("un testo cambiato");
    if (fissa > 0 && !righe.isNull(0, 0) && cella.size() != fissa)
        fz::Violato("una cella non della misura del suo tipo");
    (void)platform::odbc::toVariant(tipo, cella);
    // The whole number made of the value's first bytes, written as the server writes it.
    qint64 n = 0;
    std::memcpy(&n, valore.constData(), std::min<size_t>(sizeof n, size_t(valore.size())));
    char testo[32];
    const int lunghezza = std::snprintf(testo, sizeof testo, "%lld", static_cast<long long>(n));
    platform::odbc::Rows numero(1);
    numero.startRow();
    platform::client::storeCell(numero, Form::Signed, testo, size_t(lunghezza));
    qint64 letto = 0;
    if (!platform::odbc::integerOf(Kind::LongLong, numero.cell(0, 0), letto) || letto != n)
        fz::Violato("un numero intero letto diverso da come il server lo scrive");
    return 0;
}
