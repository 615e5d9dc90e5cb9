/*
 * Finds the keys of a reading and fetches one of its photos from the store that the global
 * settings select. LetturaDaId supplies the LetturaFoto that CaricaFoto needs, because each store
 * uses different keys out of it.
 */
#include "photos/Foto_Rapida.h"

#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

namespace foto {

std::optional<LetturaFoto> LetturaDaId(qint64 idLettura)
{
    MySql::Recordset rs;
    // A failed statement gives nullopt just as an unknown id does.
    if (!MySql::Esegui(1, rs, "select id, lavorazione_id, progressivo, sequenza, pdr from letture where id=?",
                       {idLettura}, "Foto rapida") ||
        rs.Eof())
        return std::nullopt;
    LetturaFoto l;
    l.idLettura = idLettura;
    l.idLavorazione = rs.Field("lavorazione_id").toLongLong();
    l.progressivo = rs.Field("progressivo").toLongLong();
    l.sequenza = rs.Field("sequenza").toLongLong();
    l.pdr = rs.Field("pdr").toString();
    return l;
}

Contenuto CaricaFoto(const LetturaFoto &l, int n, double scala)
{
    // The table is addressed by job and sequence and ignores `scala`; REST goes by the reading's
    // id and needs the token header. The FTP page leaves the switch and is handled by the last
    // return, by progressive number and sequence.
    switch (ArchivioFoto(main_prg::FotoInLocale, main_prg::FotoSuBlob, main_prg::TokenApi)) {
    case Archivio::Tabella:
        return DaTabella(l.idLavorazione, l.sequenza, n);
    case Archivio::Rest:
        return DaIndirizzo(IndirizzoFotoLetturaWeb(l.idLettura, QString::number(n), scala),
                           {"Authorization: " + main_prg::TokenApi});
    case Archivio::PaginaFtp:
        break;
    }
    return DaIndirizzo(IndirizzoFotoFtp({}, l.progressivo, l.sequenza, QString::number(n), scala));
}

} // namespace foto
