#pragma once

// The preferences that belong to this device and never travel with the lot's
// data. Every key is declared here once, with its type and default.

#include "shared/my_preferences/armazem_preferencias.h"
#include "shared/my_preferences/cached.h"

#include <QString>
#include <memory>
#include <optional>

namespace vallora {

class MyPreferences {
public:
    // The instance of the process, over the store in the app-data folder (or
    // in the folder given to `usarPasta` before the first call).
    static MyPreferences& instancia();
    // Chooses the folder of the shared instance; only before its first use.
    static void usarPasta(const QString& pasta);

    // An instance over a given store (tests, and the shared instance).
    explicit MyPreferences(std::shared_ptr<ArmazemPreferencias> armazem);

    const std::shared_ptr<ArmazemPreferencias>& armazem() const { return _armazem; }

private:
    std::shared_ptr<ArmazemPreferencias> _armazem;

public:
    // Id of the user of the last session on this device.
    Cached<std::optional<QString>> userId;
    // Long-stay alert threshold in hours; 0 means no alert.
    Cached<qint64> alertaPermanenciaHoras;
    // Open-shift reminder after this many hours; 0 means off.
    Cached<qint64> lembreteTurnoHoras;
    // Overdue monthly-fee reminders on.
    Cached<bool> lembreteMensalidades;
    // The chosen animation level by member name; empty or none: not chosen.
    Cached<std::optional<QString>> nivelAnimacao;
    // The folder of the last file picked or saved in the app's file dialog.
    Cached<std::optional<QString>> ultimaPastaArquivos;
    // Kept for the advertising service; nothing reads or writes them.
    Cached<qint64> anunciosSemAte;
    Cached<qint64> anunciosUltimoIntersticial;
};

} // namespace vallora
