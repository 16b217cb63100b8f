#pragma once

#include "shared/backup/pacote_dados.h"

#include <QString>

namespace vallora {

// What the screens show of a backup's clear header: the lot's name, the export
// moment in the device's zone as "dd/MM/yyyy HH:mm" and the author's name,
// each "—" when missing or unreadable.
struct CabecalhoBackupVisivel {
    QString estacionamentoNome;
    QString exportadoEm;
    QString autorNome;

    static CabecalhoBackupVisivel de(const JsonOrdenado& cabecalho);
};

} // namespace vallora
