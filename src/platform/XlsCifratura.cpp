#include "platform/XlsCifratura.h"

#include <QString>
#include <QVector>

namespace platform::spreadsheet::xls {

namespace {

constexpr quint32 endOfChain = 0xFFFFFFFE;
constexpr qsizetype enough = 8192; // the records before the first sheet's entry fit well inside

class CompoundFile {
public:
    explicit CompoundFile(const QByteArray &b) : b_(b) {}

    // The first bytes of the top-level "Workbook" (or BIFF5 "Book") stream; empty when there is none.
    QByteArray workbookStart()
    {
        static const char magic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (b_.size() < 512 || !b_.startsWith(QByteArray(magic, 8)))
            return {};
        const quint16 shift = u16(0x1E), miniShift = u16(0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6)
            return {};
        sector_ = qsizetype(1) << shift;
        if (!readFat())
            return {};
        const QByteArray dir = chain(u32(0x30), -1);
        const int stream = findWorkbook(dir);
        if (stream < 0)
            return {};
        const qsizetype at = qsizetype(stream) * 128;
        const quint32 start = u32(dir, at + 0x74), size = u32(dir, at + 0x78);
        const qsizetype wanted = qMin<qsizetype>(size, enough);
        if (size >= u32(0x38)) // at or past the cut-off: in regular sectors
            return chain(start, wanted);
        // In the mini stream, which is the root entry's stream.
        const QByteArray mini = chain(u32(dir, 0x74), -1);
        const QByteArray miniFat = chain(u32(0x3C), -1);
        QByteArray out;
        quint32 s = start;
        while (s != endOfChain && out.size() < wanted) {
            const qsizetype from = qsizetype(s) * 64;
            if (from + 64 > mini.size() || qsizetype(s) * 4 + 4 > miniFat.size())
                return {};
            out += mini.mid(from, 64);
            s = u32(miniFat, qsizetype(s) * 4);
        }
        return out.left(wanted);
    }

private:
    static quint32 u32(const QByteArray &b, qsizetype at)
    {
        if (at < 0 || at + 4 > b.size())
            return endOfChain;
        return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 | quint32(uchar(b[at + 2])) << 16 |
               quint32(uchar(b[at + 3])) << 24;
    }
    quint32 u32(qsizetype at) const { return u32(b_, at); }
    quint16 u16(qsizetype at) const { return at + 2 > b_.size() ? 0 : quint16(uchar(b_[at]) | uchar(b_[at + 1]) << 8); }

    // The bytes of sector `s`; empty when it lies outside the file.
    QByteArray sector(quint32 s) const
    {
        const qsizetype from = (qsizetype(s) + 1) * sector_;
        return s >= 0xFFFFFFFA || from + sector_ > b_.size() ? QByteArray() : b_.mid(from, sector_);
    }

    bool readFat()
    {
        QVector<quint32> fatSectors;
        for (int i = 0; i < 109; ++i)
            fatSectors << u32(0x4C + i * 4);
        quint32 difat = u32(0x44);
        // No chain is longer than the file has sectors: a loop in one ends there.
        const qsizetype sectors = b_.size() / sector_;
        for (qsizetype steps = 0; difat < 0xFFFFFFFA && steps < sectors && fatSectors.size() <= sectors; ++steps) {
            const QByteArray d = sector(difat);
            if (d.isEmpty())
                return false;
            for (qsizetype k = 0; k + 4 < d.size(); k += 4)
                fatSectors << u32(d, k);
            difat = u32(d, d.size() - 4);
        }
        for (quint32 s : fatSectors.mid(0, sectors))
            if (s < 0xFFFFFFFA)
                fat_ += sector(s);
        return !fat_.isEmpty();
    }

    // A chain of regular sectors from `start`, up to `limit` bytes (-1: the whole chain, which is never
    // longer than the file).
    QByteArray chain(quint32 start, qsizetype limit) const
    {
        if (limit < 0)
            limit = b_.size();
        QByteArray out;
        quint32 s = start;
        while (s < 0xFFFFFFFA && out.size() < limit) {
            const QByteArray d = sector(s);
            if (d.isEmpty())
                break;
            out += d;
            s = u32(fat_, qsizetype(s) * 4);
        }
        return out.left(limit);
    }

    // The root's children are a tree of siblings: the stream entry among them named Workbook or Book.
    int findWorkbook(const QByteArray &dir) const
    {
        const int entries = int(dir.size() / 128);
        if (entries == 0)
            return -1;
        QVector<quint32> todo{u32(dir, 0x4C)};
        QVector<bool> seen(entries, false);
        while (!todo.isEmpty()) {
            const quint32 e = todo.takeLast();
            if (e >= quint32(entries) || seen[int(e)])
                continue;
            seen[int(e)] = true;
            const qsizetype at = qsizetype(e) * 128;
            const quint16 bytes = quint16(uchar(dir[at + 0x40]) | uchar(dir[at + 0x41]) << 8);
            if (bytes >= 2 && bytes <= 64 && uchar(dir[at + 0x42]) == 2) {
                const QString name =
                    QString::fromUtf16(reinterpret_cast<const char16_t *>(dir.constData() + at), bytes / 2 - 1);
                if (name.compare("Workbook", Qt::CaseInsensitive) == 0 ||
                    name.compare("Book", Qt::CaseInsensitive) == 0)
                    return int(e);
            }
            todo << u32(dir, at + 0x44) << u32(dir, at + 0x48);
        }
        return -1;
    }

    const QByteArray &b_;
    qsizetype sector_ = 512;
    QByteArray fat_;
};

} // namespace

bool hasFilePass(const QByteArray &file)
{
    const QByteArray w = CompoundFile(file).workbookStart();
    qsizetype at = 0;
    for (int n = 0; at + 4 <= w.size(); ++n) {
        const quint16 type = quint16(uchar(w[at]) | uchar(w[at + 1]) << 8);
        const quint16 length = quint16(uchar(w[at + 2]) | uchar(w[at + 3]) << 8);
        if (n == 0 && type != 0x0809 && type != 0x0009 && type != 0x0209 && type != 0x0409)
            return false; // not a BOF: not a workbook stream
        if (type == 0x002F)
            return true;
        if (type == 0x0085) // the first sheet's entry: past where FILEPASS stands
            return false;
        at += 4 + length;
    }
    return false;
}

} // namespace platform::spreadsheet::xls
