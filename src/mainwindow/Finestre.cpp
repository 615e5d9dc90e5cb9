/*
 * Opens windows by name through the seam, either modally with properties passed in and read back,
 * or by calling one method on them. Each call creates its own window and destroys it on return, so
 * nothing carries over between calls.
 */
#include "mainwindow/Finestre.h"

#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QMetaObject>
#include <QObject>
#include <memory>

namespace finestre {

void NonDisponibile(const QString &comando)
{
    main_prg::ScriviLog("Comando " + comando + " non disponibile in questa versione");
    main_prg::MostraMessaggio("!", "Funzione non disponibile", "Questa funzione non è disponibile in questa versione");
}

bool Registrata(const QString &nome)
{
    // The only test is to make the window and throw it away, so its construction runs on every
    // check.
    std::unique_ptr<QObject> prova(ui::makeWindow(nome));
    return prova != nullptr;
}

bool MostraModale(const QString &nome, const QVariantMap &proprieta, ui::Answer *esito, QVariantMap *dopo)
{
    QObject *finestra = ui::makeWindow(nome);
    if (!finestra) {
        NonDisponibile(nome);
        return false;
    }
    // Owns the window until the function returns, which keeps it alive for reading the properties
    // after the dialog closes.
    std::unique_ptr<QObject> proprietaria(finestra);
    if (finestra->objectName().isEmpty())
        finestra->setObjectName(nome);
    for (auto p = proprieta.constBegin(); p != proprieta.constEnd(); ++p)
        finestra->setProperty(p.key().toUtf8().constData(), p.value());
    const ui::Answer a = ui::showModal(finestra);
    if (esito)
        *esito = a;
    // The caller fills in the keys it wants; their values are overwritten here.
    if (dopo)
        for (auto p = dopo->begin(); p != dopo->end(); ++p)
            p.value() = finestra->property(p.key().toUtf8().constData());
    return true;
}

bool Invoca(const QString &nome, const char *metodo, const QVariantList &argomenti)
{
    std::unique_ptr<QObject> finestra(ui::makeWindow(nome));
    if (!finestra) {
        NonDisponibile(nome);
        return false;
    }
    // Unused arguments stay empty and invokeMethod ignores them; a fourth or later one is dropped.
    // They point into `argomenti`, which is valid because the direct call ends before this
    // function returns.
    QGenericArgument a[3];
    for (int i = 0; i < argomenti.size() && i < 3; ++i)
        a[i] = QGenericArgument(argomenti[i].typeName(), argomenti[i].constData());
    if (!QMetaObject::invokeMethod(finestra.get(), metodo, Qt::DirectConnection, a[0], a[1], a[2])) {
        main_prg::ScriviLog("Comando " + nome + "." + QString::fromLatin1(metodo) +
                            " non disponibile in questa versione");
        return false;
    }
    return true;
}

} // namespace finestre
