// The layout editor's field commands: adding, moving, shifting, editing and removing fields, the
// direction colours and the unique key.

#include "import/frm_Tracciati.h"

#include "import/gui/Aspetto_Editori.h"
#include "platform/gui/FlexGrid.h"
#include "shared/database/MySql_Tracciato.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Input.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/Caricamenti.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>

using namespace aspetto_editori;

namespace {

struct ColoreDirezione {
    const char *direzione;
    QColor colore;
};

const ColoreDirezione coloriDirezione[] = {
    {"IN", QColor(255, 254, 223)},
    {"OUT", QColor(254, 210, 209)},
    {"IN/OUT", QColor(255, 224, 192)},
};

} // namespace

void frm_Tracciati::coloraGriglia()
{
    AllineaGriglia(); // rows added or moved since take their columns' alignment
    const int col = Griglia->ColIndex("inout");
    for (int r = 1; r < Griglia->Rows(); ++r) {
        QColor colore;
        for (const ColoreDirezione &c : coloriDirezione)
            if (Griglia->TextMatrix(r, col) == QLatin1String(c.direzione))
                colore = c.colore;
        Griglia->setCellBackColor(r, col, colore);
    }
}

void frm_Tracciati::AggiungiCampo(const QString &tipo)
{
    if (Appalto_in_Corso <= 0) {
        main_prg::MostraMessaggio("!", "Nessun tracciato aperto", "Prego aprire prima un tracciato");
        return;
    }
    QString nome;
    if (tipo == "ESISTENTE") {
        const int r = Griglia_Campi->Row();
        if (r < 1)
            return;
        nome = Griglia_Campi->TextMatrix(r, 0);
    } else {
        nome = "NEW_" + Fuzioni::ChiediInput("", "Nuovo Campo", "nome:", "");
    }
    const QString alias = nome == "extra" ? Fuzioni::ChiediInput("", "Alias del campo Extra", "Alias:", "") : QString();
    // A column or length that is not a number adds no field (a 0 would cut nothing from the records).
    QString colonna, lunghezza;
    if (!Fuzioni::ChiediNumero("Numero colonna", "Colonna:", QString::number(Griglia->Rows()), colonna) ||
        !Fuzioni::ChiediNumero("Lunghezza campo", "Lunghezza:", "0", lunghezza))
        return;
    tColonna->setText(colonna);
    tLunghezza->setText(lunghezza);

    const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[std::size_t(Appalto_in_Corso)];
    if (!esiti::Mostra(
            tracciati::ValidaNuovoCampo(tColonna->text(), tLunghezza->text(), a.appalto_pattern, a.file_tipo)))
        return;
    const qint16 indice = MySql::IndiceCampoLetture(nome);
    tracciati::Campo c;
    c.ordine = QString::number(Griglia->Rows());
    c.campo = nome;
    c.alias = alias;
    c.colonna = tColonna->text().trimmed();
    c.lunghezza = tLunghezza->text().trimmed();
    if (indice > 0) {
        c.tipo = caricamenti::StrutturaLetture[std::size_t(indice)].tipo;
        c.nullo = caricamenti::StrutturaLetture[std::size_t(indice)].nullo;
    }
    AggiungiRigaCampo(c);
    cCampo->setCurrentIndex(-1);
    tColonna->clear();
    tLunghezza->clear();
    coloraGriglia();
    Vigile_Modifica = true;
}

void frm_Tracciati::Griglia_Campi_DblClick()
{
    AggiungiCampo("ESISTENTE");
}

void frm_Tracciati::btNuovoCampo_Click()
{
    AggiungiCampo("NUOVO");
}

void frm_Tracciati::SpostaCampo(const QString &dove)
{
    const int r = UnaSelezione(Griglia, "Prego selezionare il campo da spostare", "Troppe selezioni",
                               "Prego selezionare solo un campo da spostare");
    if (r < 0)
        return;
    const int altra = dove == "Su" ? r - 1 : r + 1;
    if (altra >= 1 && altra < Griglia->Rows()) {
        const int ordine = Griglia->ColIndex("ordine");
        for (int c = 0; c < Griglia->Cols(); ++c) {
            if (c == ordine)
                continue;
            const QString t = Griglia->TextMatrix(r, c);
            Griglia->setTextMatrix(r, c, Griglia->TextMatrix(altra, c));
            Griglia->setTextMatrix(altra, c, t);
        }
        Griglia->setRow(altra);
        Griglia->clearSelection();
        Griglia->selectRow(altra - 1);
    }
    coloraGriglia();
    Vigile_Modifica = true;
}

void frm_Tracciati::btSpostaSu_Click()
{
    SpostaCampo("Su");
}

void frm_Tracciati::btSpostaGiu_Click()
{
    SpostaCampo("Giu");
}

void frm_Tracciati::btSpostaCampi_Click(int index)
{
    const int r = UnaSelezione(
        Griglia, "Prego selezionare il campo dal quale traslare i tracciati in avanti o indietro",
        "Selezione eccessiva", "Prego selezionare un solo campo dal quale traslare i tracciati in avanti o indietro");
    if (r < 0)
        return;
    const int col = Griglia->ColIndex("colonna");
    const int passo = index == 0 ? -1 : 1;
    for (int i = r; i < Griglia->Rows(); ++i) {
        const QString t = Griglia->TextMatrix(i, col).trimmed();
        const qint64 v = Fuzioni::IsIntero(t) ? t.toLongLong() : qint64(Fuzioni::ValoreNumerico(t));
        Griglia->setTextMatrix(i, col, QString::number(v + passo));
    }
    coloraGriglia();
    Vigile_Modifica = true;
}

void frm_Tracciati::btEliminaCampo_Click()
{
    const int r = UnaSelezione(Griglia, "Prego selezionare il campo da eliminare", "Troppe selezioni",
                               "Prego selezionare solo un campo da eliminare");
    if (r < 0)
        return;
    if (main_prg::MostraMessaggio("?", "Eliminazione Campo",
                                  "Si intende eliminare il campo selezionato dai tracciati")) {
        Griglia->RemoveItem(r);
        Vigile_Modifica = true;
    }
    coloraGriglia();
}

void frm_Tracciati::btSvuotaGriglia_Click()
{
    if (!main_prg::MostraMessaggio(
            "?", "Reset Griglia",
            "Attenzione! Vuoi davvero resettare la griglia tracciato? Tutto le modifiche andranno "
            "perse"))
        return;
    Griglia->setRows(1);
    Griglia_Chiave_Univoca->setRows(1);
    Vigile_Modifica = true;
}

void frm_Tracciati::Griglia_Click(int row, int col)
{
    // Ctrl and Shift pick rows for a many-row edit; in key-record mode a click only selects.
    if (QGuiApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier) || RecChiaveUnivoca)
        return;
    // The widget's rows are the grid's data rows less one.
    const int r = row + 1;
    const QString chiave = Griglia->ColKey(col);
    if (r < 1 || col < 1 || chiave == "CU")
        return;
    const QString attuale = Griglia->TextMatrix(r, col);
    QString valore;
    if (chiave == "inout") {
        valore = main_prg::ScegliDaCombo("IN/OUT", attuale, 0, false);
        if (valore.isEmpty())
            return;
    } else {
        valore = Fuzioni::ChiediInput("", "Modifica dato", "valore:", attuale);
    }
    QList<int> righe = Griglia->AllSelectedRows();
    if (!righe.contains(r))
        righe << r;
    for (int s : righe) {
        if (Griglia->TextMatrix(s, col) != valore) {
            Griglia->setTextMatrix(s, col, valore);
            Vigile_Modifica = true;
        }
    }
    coloraGriglia();
}

void frm_Tracciati::btRecChiaveUnivoca_Click()
{
    if (Griglia->Rows() <= 1 && !RecChiaveUnivoca) {
        main_prg::MostraMessaggio("!", "Tracciato Vuoto",
                                  "Questo tracciato non ha campi per creare una chiave univoca");
        return;
    }
    RecChiaveUnivoca = !RecChiaveUnivoca;
    ColoraBottone(btRecChiaveUnivoca, RecChiaveUnivoca ? Rosso : Chiaro);
}

void frm_Tracciati::Griglia_DblClick()
{
    const int r = Griglia->Row();
    if (!RecChiaveUnivoca || r < 1)
        return;
    Griglia_Chiave_Univoca->AddItem(Griglia->TextMatrix(r, Griglia->ColIndex("campo")));
    Vigile_Modifica = true;
}

void frm_Tracciati::Griglia_Chiave_Univoca_DblClick()
{
    const int r = Griglia_Chiave_Univoca->Row();
    if (r < 1)
        return;
    Griglia_Chiave_Univoca->RemoveItem(r);
    Vigile_Modifica = true;
}
