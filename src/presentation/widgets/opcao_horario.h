#pragma once

// When an event happened, as the user said it: now, some minutes ago, or a
// date and time picked by hand. Kept unresolved and turned into an instant
// only when needed, so that "now" and "ten minutes ago" follow the clock.

#include <QtQml/qqmlregistration.h>
#include "domain/models/instante.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QObject>
#include <optional>
#include <variant>

namespace vallora {

struct HorarioAgora {
    friend bool operator==(const HorarioAgora&, const HorarioAgora&) { return true; }
};

struct HorarioMinutosAtras {
    int minutos = 0;
    friend bool operator==(const HorarioMinutosAtras&, const HorarioMinutosAtras&) = default;
};

struct HorarioPersonalizado {
    // A local date and time, minute precision.
    QDate data;
    QTime hora;
    friend bool operator==(const HorarioPersonalizado&, const HorarioPersonalizado&) = default;
};

using OpcaoHorario = std::variant<HorarioAgora, HorarioMinutosAtras, HorarioPersonalizado>;

// The moment of the option, given now.
Instante resolver(const OpcaoHorario& opcao, Instante agora);
size_t qHash(const OpcaoHorario& opcao, size_t seed = 0) noexcept;

// What the "Outro horário" pickers open with.
struct FaixaOutroHorario {
    QDate primeiroDia; // first selectable date
    QDate diaInicial;  // the date the picker opens on
    QDate ultimoDia;   // last selectable date (today)
    QTime horaInicial; // hour and minute the time picker opens on
};

// `agoraLocal` and `minimoLocal` are local date-times; without a minimum the
// earliest moment is seven days before now.
FaixaOutroHorario faixaOutroHorario(const OpcaoHorario& presente, const QDateTime& agoraLocal,
                                    const std::optional<QDateTime>& minimoLocal);

// The option as QML handles it.
class OpcaoHorarioValor {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(int tipo READ tipo CONSTANT)
    Q_PROPERTY(int minutos READ minutos CONSTANT)
    Q_PROPERTY(QDateTime dataHora READ dataHora CONSTANT)
    Q_PROPERTY(bool agora READ ehAgora CONSTANT)
    Q_PROPERTY(bool minutosAtras READ ehMinutosAtras CONSTANT)
    Q_PROPERTY(bool personalizado READ ehPersonalizado CONSTANT)
    // The picked date and time as "dd/MM/yyyy HH:mm" (empty for the others).
    Q_PROPERTY(QString textoDataHora READ textoDataHora CONSTANT)

public:
    enum Tipo { TipoAgora = 0, TipoMinutosAtras = 1, TipoPersonalizado = 2 };
    Q_ENUM(Tipo)

    OpcaoHorarioValor() = default;
    OpcaoHorarioValor(OpcaoHorario opcao)
        : _opcao(std::move(opcao)) {}

    const OpcaoHorario& opcao() const { return _opcao; }
    int tipo() const { return static_cast<int>(_opcao.index()); }
    int minutos() const;
    QDateTime dataHora() const;
    QString textoDataHora() const;
    bool ehAgora() const { return tipo() == TipoAgora; }
    bool ehMinutosAtras() const { return tipo() == TipoMinutosAtras; }
    bool ehPersonalizado() const { return tipo() == TipoPersonalizado; }
    Q_INVOKABLE bool igual(const vallora::OpcaoHorarioValor& outro) const {
        return _opcao == outro._opcao;
    }

    friend bool operator==(const OpcaoHorarioValor& a, const OpcaoHorarioValor& b) {
        return a._opcao == b._opcao;
    }

private:
    OpcaoHorario _opcao = HorarioAgora{};
};

// A notifier of an option: announces only a change of value (an equal option
// set again is silent).
class NotificadorOpcaoHorario : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pelo view model")
    Q_PROPERTY(vallora::OpcaoHorarioValor valor READ valor WRITE definir NOTIFY valorChanged)

public:
    explicit NotificadorOpcaoHorario(QObject* parent = nullptr)
        : QObject(parent) {}

    OpcaoHorarioValor valor() const { return _valor; }
    Q_INVOKABLE void definir(const vallora::OpcaoHorarioValor& valor) {
        if (valor == _valor)
            return;
        _valor = valor;
        emit valorChanged();
    }

signals:
    void valorChanged();

private:
    OpcaoHorarioValor _valor;
};

} // namespace vallora

Q_DECLARE_METATYPE(vallora::OpcaoHorarioValor)
