#include "photos/Foto_Rapida.h"

#include "shared/Fuzioni_Sistema.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

namespace foto {

Contenuto CaricaFoto(const LetturaFoto &l, int n, double scala)
{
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

void ImpostaOrientamento(const QString &valore)
{
    main_prg::orientamento_foto = valore;
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "orientamento_foto", valore);
}

} // namespace foto
