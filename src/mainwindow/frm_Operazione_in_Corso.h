#pragma once
// The saving window: flashes "SALVATAGGIO" while the readings grid stores its column widths.

#include <QList>
#include <QWidget>

class QLabel;

class frm_Operazione_in_Corso : public QWidget {
    Q_OBJECT
public:
    static frm_Operazione_in_Corso *Carica();
    static bool Caricato();
    static void Scarica();

    // Shows the window, stores the widths of every column of the grid as the widths of column
    // schema `schemaId`, keeps it up 100 ms and unloads it. The joined widths in `lista`.
    static bool SalvaLarghezzeColonne(const QList<int> &larghezze, const QString &schemaId, QString *lista = nullptr);

    QLabel *Label1 = nullptr;

private:
    explicit frm_Operazione_in_Corso(QWidget *parent = nullptr);
};
