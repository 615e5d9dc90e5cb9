#include "export/run/Lettura_Accanto.h"

#include "export/run/Connessione_Lettura.h"
#include "startup/MySql_Prova.h"

namespace esportazione {

LetturaAccanto::LetturaAccanto(const QString &istruzione)
{
    if (ApriConnessioneLettura(connessione_, errore_))
        filo_ = std::thread(&LetturaAccanto::leggi, this, istruzione);
}

LetturaAccanto::~LetturaAccanto()
{
    if (filo_.joinable())
        filo_.join();
}

std::optional<QVariantList> LetturaAccanto::Attendi(QString &errore)
{
    if (filo_.joinable())
        filo_.join();
    errore = errore_;
    return riga_;
}

void LetturaAccanto::leggi(const QString &istruzione)
{
    leggiRiga(istruzione);
    // The run goes on for a long while after the read: the connection is not kept for it.
    connessione_.close();
}

void LetturaAccanto::leggiRiga(const QString &istruzione)
{
    if (ProvaLetturaAccanto && !ProvaLetturaAccanto()) {
        errore_ = QStringLiteral("lettura fermata dalla prova");
        return;
    }
    platform::client::Reader lettore(connessione_);
    if (!lettore.execute(MySql::prova::Invia(istruzione, "LetturaAccanto"))) {
        errore_ = DescriviGuasto(lettore.failure());
        return;
    }
    const QList<platform::odbc::Column> colonne = lettore.columns();
    platform::odbc::Rows righe(int(colonne.size()));
    QVariantList prima;
    while (prima.isEmpty() && lettore.fetch(righe)) {
        if (righe.count() > 0)
            for (int c = 0; c < colonne.size(); ++c)
                prima << platform::odbc::toVariant(colonne[c].kind, righe.cell(0, c));
        righe.clear();
    }
    // The rest of the result, read to its end: the connection takes no other statement before.
    while (lettore.fetch(righe))
        righe.clear();
    if (lettore.failed()) {
        errore_ = DescriviGuasto(lettore.failure());
        return;
    }
    if (prima.isEmpty()) {
        errore_ = QStringLiteral("nessuna riga");
        return;
    }
    riga_ = prima;
}

} // namespace esportazione
