/*
 * Supplies the fixed statements and folders of the one-off photo sets, looked up by pair key in
 * two constant tables. A key missing from the table yields an empty answer, so callers can ask for
 * any pair and fall back to the ordinary path. The statements and the folders are separate tables:
 * a pair can have fixed statements and no dated folders. Nothing is kept between calls; the only
 * lasting effect is the year and month folders made on disk while a reading's destination is
 * worked out.
 */
#include "photos/photoset/FotoEnte_UnaTantum.h"

#include "shared/Interruzioni.h"
#include "shared/foto/Foto_Nomi.h"
#include "shared/text/Fuzioni_Date.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QDir>

namespace foto {

namespace {

// Ends in "where ", so a set's count condition is appended as it stands. With no matching row,
// `tot` is 0 and `somma` is null, as SQL sums over nothing are.
const QString TestaConteggio = QStringLiteral(
    "select count(id) as tot, sum(flag_foto_1+flag_foto_2+flag_foto_3+flag_foto_4+flag_foto_5+flag_foto_6) as "
    "somma from letture where ");

// The fixed sets. The selections also read acc (and XZ|JOV lettura and localita), which the
// reading's copy takes for every reading.
struct Insieme {
    const char *chiave;
    const char *conteggio; // nullptr: the ordinary count of the selected shipment
    // A whole statement, unlike `conteggio`, which is just the condition after "where".
    const char *selezione;
};
// For XZ|JOV the count falls back to the selected shipment while the selection is still the fixed
// one: ConteggioUnaTantum gives nothing, SelezioneUnaTantum gives its statement.
const Insieme Insiemi[] = {
    {"XZ|JOV", nullptr,
     "select extra, ora_lettura, progressivo, sequenza, codice_utente, data_lettura, lettura, comune, localita, "
     "fornitura, pdr, matricola, portata_nuova, portata, matricola_contatore_padre, periodicita, matricola_nuova, "
     "acc, flag_foto_1,flag_foto_2,flag_foto_3,flag_foto_4,flag_foto_5, flag_foto_6 from letture where "
     "not progressivo in (1237,1041,707,657,355,2,1) and progressivo>1000 and stato='SPE' and codice_ente=1 "},
    {"VUX_GOOGLE|JUX",
     "not progressivo in (1450,1448,1181,1018,1016,178,174,171,170) and stato in ('LET','SPE','SEL') and "
     "codice_ente=7 ",
     "select extra, ora_lettura, progressivo, sequenza, codice_utente, lettura, data_lettura, comune, localita, "
     "fornitura, pdr, matricola, portata_nuova, portata, matricola_contatore_padre, periodicita, matricola_nuova, "
     "acc, flag_foto_1,flag_foto_2,flag_foto_3,flag_foto_4,flag_foto_5, flag_foto_6 from letture where "
     "not progressivo in (1450,1448,1181,1018,1016,178,174,171,170) and stato='SPE' and codice_ente=7 "},
    {"SLOM|SLOM",
     "not progressivo in (494,3,2,1) and progressivo>321 and stato in ('LET','SPE','SEL') and codice_ente=1 ",
     "select extra, ora_lettura, progressivo, sequenza, codice_utente, data_lettura, lettura, comune, localita, "
     "fornitura, pdr, matricola, portata_nuova, portata, matricola_contatore_padre, periodicita, matricola_nuova, "
     "acc, flag_foto_1,flag_foto_2,flag_foto_3,flag_foto_4,flag_foto_5, flag_foto_6 from letture where "
     "not progressivo in (494,1,2,3) and progressivo>321  and stato in ('LET','SEL','SPE') and codice_ente=1 "},
};

const Insieme *insieme(const QString &chiave)
{
    for (const Insieme &i : Insiemi)
        if (chiave == QLatin1String(i.chiave))
            return &i;
    return nullptr;
}

// Where the two pairs' photo trees and renamed photos lie: settings, whose defaults stand for the
// drive folders "y:\FOTO_ZUX4_SLOM\slom_alba\", "y:\Foto_slom_rinominate", "y:\" and
// "y:\Foto_jux_rinominate" of the workstations that made these sets.
struct Cartelle {
    const char *chiave;
    const char *radice, *radiceSotto;
    const char *rinominate, *rinominateSotto;
};
// The second and fourth strings are setting names; the third and fifth are appended to DirFOTO
// when composing the defaults. An empty third string makes DirFOTO itself the default root.
const Cartelle CartelleFisse[] = {
    {"SLOM|SLOM", "genera_foto_radice_slom", "FOTO_ZUX4_SLOM/slom_alba/", "genera_foto_rinominate_slom",
     "Foto_slom_rinominate"},
    {"VUX_GOOGLE|JUX", "genera_foto_radice_jux", "", "genera_foto_rinominate_jux", "Foto_jux_rinominate"},
};

const Cartelle *cartelle(const QString &chiave)
{
    for (const Cartelle &c : CartelleFisse)
        if (chiave == QLatin1String(c.chiave))
            return &c;
    return nullptr;
}

QString impostazione(const char *chiave, const QString &predefinito)
{
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, predefinito).trimmed();
}

QString conBarra(const QString &c)
{
    return c.endsWith('/') ? c : c + '/';
}

// Makes one folder level and returns it without a closing separator. mkpath also creates missing
// parents, so the base folder need not exist beforehand.
QString livello(const QString &cartella, const QString &nome)
{
    const QString c = conBarra(cartella) + nome;
    if (!QFileInfo(c).isDir() && !QDir().mkpath(c))
        throw interruzioni::Guasto{"Impossibile creare la cartella " + c};
    return c;
}

} // namespace

std::optional<Istruzione> ConteggioUnaTantum(const QString &chiave)
{
    const Insieme *i = insieme(chiave);
    if (!i || !i->conteggio)
        return std::nullopt;
    return Istruzione{TestaConteggio + QLatin1String(i->conteggio), {}};
}

std::optional<Istruzione> SelezioneUnaTantum(const QString &chiave)
{
    const Insieme *i = insieme(chiave);
    if (!i)
        return std::nullopt;
    return Istruzione{QLatin1String(i->selezione), {}};
}

bool UnaTantum(const QString &chiave)
{
    // BASE|PULTENA is one-off here without having a row in the table, so it gets neither a fixed
    // count nor a fixed selection.
    return insieme(chiave) || chiave == "BASE|PULTENA";
}

bool CartellaPerLettura(const QString &chiave)
{
    return cartelle(chiave) != nullptr;
}

QString BaseRinominate(const QString &chiave)
{
    const Cartelle *c = cartelle(chiave);
    return c ? impostazione(c->rinominate, main_prg::DirFOTO + QLatin1String(c->rinominateSotto)) : QString();
}

std::optional<CartelleLettura> CartelleUnaTantum(const QString &chiave, const QString &progressivo,
                                                 const QString &data_lettura)
{
    const Cartelle *c = cartelle(chiave);
    const QDate data = Fuzioni::ValoreData(data_lettura);
    // Checked before any folder is made, so a bad date leaves nothing on disk.
    if (!c || !data.isValid())
        return std::nullopt;
    CartelleLettura l;
    // The root is only composed: whether it exists is not tested here.
    l.radice = conBarra(impostazione(c->radice, main_prg::DirFOTO + QLatin1String(c->radiceSotto))) + "Lav_" +
               Sei(progressivo) + "/";
    // The inner call makes the year, the outer one the month inside it: "05/03/2021" gives the
    // base followed by "/2021/03/".
    l.destinazione = conBarra(livello(livello(BaseRinominate(chiave), data.toString("yyyy")), data.toString("MM")));
    return l;
}

} // namespace foto
