#pragma once

// How one audit event reads on screen: the field's label, each value's text,
// the change line and the entity's label and icon.

#include "domain/models/evento_auditoria_detalhado.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace vallora {

namespace RotulosAuditoria {

// The label of an audit field name; the name itself when it has none.
QString campo(const QString& nome);
// A stored audit value as display text ("—" for none).
QString valor(const QString& campo, const std::optional<QString>& valor);
// The first subtitle line: the new value alone for "registro" and "saida"
// (empty when absent), else "<anterior> → <novo>".
QString mudanca(const QString& campo, const std::optional<QString>& anterior,
                const std::optional<QString>& novo);
// The entity's label; the raw text when the stored name is unknown.
QString entidade(const QString& nome);
// The Material icon of an entity ("help_outline" when unknown).
QString icone(const QString& entidade);
// The event as `ItemEventoAuditoria` reads it: entidade, campo,
// valorAnterior and valorNovo (null when absent), autorNome and ocorridoEm
// ("dd/MM/yyyy HH:mm").
QVariantMap mapa(const EventoAuditoriaDetalhado& evento);

} // namespace RotulosAuditoria

} // namespace vallora
