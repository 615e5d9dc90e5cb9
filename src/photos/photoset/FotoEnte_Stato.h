#pragma once
// What the photo-set window and every step of a photo set share while the window is open: the
// selection, the current reading's values, the final names, the counters and the zip tranche.
// Texts start empty and numbers at 0 when the window opens; a command resets only its counters.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

namespace foto {

struct StatoInsieme {
    qint32 foto_interessate = 0;
    qint32 utenti_interessati = 0;
    qint32 foto_generate = 0;
    qint32 letture_interessate = 0;
    QString cartella_destinazione, cartella_destinazione_1, cartella_sorgente;

    // The current reading.
    QString Progressivo, sequenza, segn1, pdr, portata, portata_nuova, codice_utente, Comune, Localita, extra;
    QString matricola, matricola_nuova, fornitura, periodicita, accessibilita, text_down, text_up;
    QString data_lettura, lettura, ora_lettura;
    std::array<QString, 6> flag_foto;
    QString marca, CodiceMarca, Servizio_Lopu, ProgrUtente_Lopu, Lettura_Eseguita;
    QString data_primo_passaggio, ora_primo_passaggio, matricola_contatore_padre;

    qint32 Conta_Errori = 0;
    QStringList copiate; // the photos this command put into the set, withdrawn when a step of it failed
    std::array<QString, 6> Nome_Finale_Foto;   // photos 1 to 6
    std::array<QString, 3> Nome_Finale_Foto_1; // second names of photos 1 to 3

    // The selection.
    QString nome_file, indice_file, numero_invio;
    bool ConsideraInteraLavorazione = false;

    quint8 CONTATORE_FOTO = 0;
    qint32 ZIP_CONTATORE_FOTO = 0;
    qint32 ZIP_LIMITE_FOTO = 0;
    qint32 ZIP_NUMERO_INVIO = 0;
    QString ZIP_NOME;
    bool PTZ_Gurlop = false;
    bool VIGILE_Gurlop = false, VIGILE_Drula = false, VIGILE_Gruvo = false, VIGILE_KQ = false;
    QString data_creazione;
    bool web_services_foto = false;
    bool rinominafoto_suweb = false;
    QString nome_file_zip_NORB;
    QString url_zip_sombrel;
};

} // namespace foto
