// Deliveries in tagged blocks: a marker line opens a customer, one "TAG value" line per item, a
// marker line closes it and gives one "|"-separated row.

#include "import/reassembly/Riassembla_Famiglie.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Log.h"

#include <QHash>
#include <array>

namespace importazione::riassembla {

namespace {

// The tags in slot order; slots 19-24 make one name field, slots 34 and 35 lose their dots.
constexpr const char *etichette[48] = {
    "DWA_MR_UNIT-TERMSCHL",
    "DWA_CO_ADDRESS-CITY1",
    "DWA_CO_ADDRESS-CITY2",
    "DWA_CO_ADDRESS-CITY_CODE",
    "DWA_CO_ADDRESS-CITYP_CODE",
    "DWA_CO_ADDRESS-POST_CODE1",
    "DWA_CO_ADDRESS-STREET",
    "DWA_CO_ADDRESS-STREETCODE",
    "DWA_CO_ADDRESS-REGION",
    "DWA_CO_ADDRESS-HOUSE_NUM1",
    "DWA_CO_ADDRESS-HOUSE_NUM2",
    "DWA_PREMISE-VSTELLE",
    "DWA_PREMISE-FLOOR",
    "DWA_DEV_LOC-STORTZUS",
    "DWA_CONTRACT-BUKRS",
    "DWA_CONTRACT-VERTRAG",
    "DWA_CONT_ACCT-VKONT",
    "DWA_BUS_PART-PARTNER",
    "DWA_BUS_PART-TYPE",
    "DWA_BUS_PART-NAME_ORG1",
    "DWA_BUS_PART-NAME_ORG2",
    "DWA_BUS_PART-NAME_LAST",
    "DWA_BUS_PART-NAME_FIRST",
    "DWA_BUS_PART-NAME_GRP1",
    "DWA_BUS_PART-NAME_GRP2",
    "DWA_BUS_PART-TEL_NUMBER",
    "DWA_INSTALL-ANLAGE",
    "DWA_INSTALL-ANLART",
    "DWA_INSTALL-TARIFTYP",
    "DW_DISCSTAT",
    "DWA_INSTALL-SPARTE",
    "DWA_PREREAD1-ABLESGR",
    "DWA_PREREAD1-ADAT",
    "DWA_PREREAD1-E_ZWSTAND",
    "DWA_DA_LETTURA",
    "DWA_A_LETTURA",
    "DWA_READING-ABLBELNR",
    "DWA_READING_GERNR",
    "DWA_READING-ADAT",
    "DWA_READING-STANZVOR",
    "DWA_READING-ADATSOLL",
    "DWA_READING-ADATMAX",
    "DWA_READING-ABLESART",
    "DWA_RANGES-UPPER_RESULT1",
    "DWA_RANGES-LOWER_RESULT1",
    "DWA_DEV_LOC-ZZACCESS",
    "DWA_ZZTEXT",
    "DWA_ZCOD_GIRO_LETT",
};

// Inverts etichette once, on the first call: a tag's position in the table is its slot number.
// riga() addresses slots by number, so a tag inserted or moved in the table shifts the ranges used
// there.
const QHash<QString, int> &slotPerEtichetta()
{
    static const QHash<QString, int> h = [] {
        QHash<QString, int> m;
        for (int i = 0; i < 48; ++i)
            m.insert(QLatin1String(etichette[i]), i);
        return m;
    }();
    return h;
}

// One block is held at a time. Fine is not overridden, so a block still open at the end of the
// file gives no row.
class Brisvato : public Famiglia {
public:
    // Tabs reach Riga as delivered and riga() deletes them: a tab inside a value joins its
    // neighbours instead of leaving a blank.
    bool TabInSpazi() const override { return false; }
    bool Riga(const Linea &l, Uscita &out, QString &errore) override
    {
        const QString &t = l.testo;
        const bool dw = t.startsWith(QLatin1String("DW"));
        if (!dw && !t.startsWith(QLatin1String("CR")))
            return true;
        // The marker text is sought from the 16th character on. A second begin before an end
        // discards the values gathered so far.
        if (t.mid(15, 11) == QLatin1String("LINES-BEGIN")) {
            aperto_ = true;
            // Without this, a tag absent from the block would show the value of the block before.
            slot_.fill(QString());
            return true;
        }
        if (t.mid(15, 9) == QLatin1String("LINES-END")) {
            // The slots keep their values after a row is written, so a stray end marker would
            // write that row again.
            if (!aperto_)
                return true;
            aperto_ = false;
            return out.Scrivi(riga());
        }
        if (!aperto_ || !dw)
            return true;
        const qsizetype spazio = t.indexOf(QLatin1Char(' '));
        // This test comes before the tag lookup, so even an unknown tag without a blank stops the
        // file.
        if (spazio < 0) {
            errore = "riga senza valore: " + t.left(60);
            return false;
        }
        const auto it = slotPerEtichetta().constFind(t.left(spazio));
        // Unknown tags are skipped, and a tag repeated in a block keeps its last value. Blanks
        // after the first belong to the value.
        if (it != slotPerEtichetta().cend())
            slot_[it.value()] = t.mid(spazio + 1);
        return true;
    }

private:
    // Gives 43 fields: slots 0 to 18, the joined name, then slots 25 to 47 (19 + 1 + 23). An
    // absent tag stays as an empty field, so the later ones keep their positions.
    QString riga() const
    {
        QStringList nome;
        for (int i = 19; i <= 24; ++i)
            nome << slot_[i];
        QStringList campi;
        for (int i = 0; i <= 18; ++i)
            campi << slot_[i];
        campi << Fuzioni::Trim(nome.join(QLatin1Char(' ')));
        // "1.234" in slot 34 or 35 becomes "1234"; the copy is needed because the method is const.
        for (int i = 25; i <= 47; ++i)
            campi << ((i == 34 || i == 35) ? QString(slot_[i]).remove(QLatin1Char('.')) : slot_[i]);
        return campi.join(QLatin1Char('|')).remove(QLatin1Char('\t'));
    }
    bool aperto_ = false;
    std::array<QString, 48> slot_;
};

// A second tagged form for which no record layout exists yet: its blocks give no row.
class SenzaTracciato : public Famiglia {
public:
    explicit SenzaTracciato(QString cliente) : cliente_(std::move(cliente)) {}
    bool TabInSpazi() const override { return false; }
    bool Riga(const Linea &, Uscita &, QString &) override { return true; }
    bool Fine(Uscita &) override
    {
        // The run ends well with no rows, and this log entry says why.
        main_prg::ScriviLog("Riassembla " + cliente_ +
                            ": nessun tracciato per i blocchi del file, nessuna riga prodotta");
        return true;
    }

private:
    QString cliente_;
};

} // namespace

std::unique_ptr<Famiglia> FamigliaAEtichette(const QString &cliente)
{
    if (cliente == QLatin1String("BRISVATO"))
        return std::make_unique<Brisvato>();
    if (cliente == QLatin1String("SCARVELO_RETI"))
        return std::make_unique<SenzaTracciato>(cliente);
    return nullptr;
}

} // namespace importazione::riassembla
