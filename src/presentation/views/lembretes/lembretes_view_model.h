#pragma once

// The reminder settings of this device: the open-shift reminder's hours, the
// owner's daily summary of overdue fees, the long-stay alert as the owner set
// it, and the permission to show notifications, asked after a setting that
// needs it was saved. The values live in the shared preference notifiers;
// the reminder service follows them and re-plans by itself.

#include "packages/view_model/acao.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"

#include <QFuture>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace vallora {

class AlertaPermanencia;
class LembretesService;
class NavegadorComAnuncios;
class PreferenciasLembretes;
class ScaffoldAppMessenger;
class Sessao;

// The system's notification permission, as the screen uses it.
struct PermissaoNotificacoes {
    // Whether the platform asks the user at all (desktop systems do not).
    std::function<bool()> exigida;
    // Asks; true when notifications are allowed.
    std::function<QFuture<bool>()> pedir;

    static PermissaoNotificacoes de(LembretesService& servico);
};

class LembretesViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    Q_PROPERTY(bool ehDono READ ehDono NOTIFY ehDonoMudou)
    Q_PROPERTY(int turnoHoras READ turnoHoras NOTIFY turnoHorasMudou)
    Q_PROPERTY(bool mensalidades READ mensalidades NOTIFY mensalidadesMudou)
    // The long-stay sentence.
    Q_PROPERTY(QString textoPermanencia READ textoPermanencia NOTIFY textoPermanenciaMudou)
    // Whether "Permitir notificações" is shown: only where the system asks.
    Q_PROPERTY(bool pedePermissao READ pedePermissao CONSTANT)
    // The chips: {horas, rotulo}, "Desligado" then 6, 8, 10 and 12 h.
    Q_PROPERTY(QVariantList opcoesTurno READ opcoesTurno CONSTANT)
    Q_PROPERTY(vallora::Acao* turno READ turno CONSTANT)
    Q_PROPERTY(vallora::Acao* resumoMensalidades READ resumoMensalidades CONSTANT)
    Q_PROPERTY(vallora::Acao* permissao READ permissao CONSTANT)

public:
    static inline const QString fraseBloqueadas = QStringLiteral(
        "As notificações estão bloqueadas. Libere nas configurações do aparelho para receber os "
        "avisos.");
    static inline const QString fraseLiberadas = QStringLiteral("Notificações liberadas.");

    struct Dependencias {
        AlertaPermanencia& alerta;
        ScaffoldAppMessenger& messenger;
        // Takes the app bar's back button, when given.
        NavegadorComAnuncios* navigator;
        PermissaoNotificacoes permissao;
        PreferenciasLembretes& preferencias;
        Sessao& sessao;
    };

    explicit LembretesViewModel(Dependencias d, QObject* parent = nullptr);

    bool ehDono() const;
    int turnoHoras() const;
    bool mensalidades() const;
    QString textoPermanencia() const;
    bool pedePermissao() const { return _permissao.exigida(); }
    QVariantList opcoesTurno() const;
    Acao* turno() { return &_turno; }
    Acao* resumoMensalidades() { return &_mensalidades; }
    Acao* permissao() { return &_permitir; }

    // Saves the hours, then asks for permission when they are above 0.
    Q_INVOKABLE QFuture<Desfecho> definirTurno(int horas);
    // Saves the switch, then asks for permission when it is on.
    Q_INVOKABLE QFuture<Desfecho> definirMensalidades(bool ligado);
    // Asks for permission and tells the answer either way.
    Q_INVOKABLE QFuture<Desfecho> permitir();
    // The app bar's back button.
    Q_INVOKABLE void voltar();

    // The long-stay sentence for an alert of `horas`.
    static QString textoPermanenciaDe(int horas);

    void dispose() override;

signals:
    void ehDonoMudou();
    void turnoHorasMudou();
    void mensalidadesMudou();
    void textoPermanenciaMudou();

private:
    QCoro::Task<void> _garantirPermissao(bool avisarSucesso);

    AlertaPermanencia& _alerta;
    ScaffoldAppMessenger& _messenger;
    NavegadorComAnuncios* _navigator;
    PermissaoNotificacoes _permissao;
    PreferenciasLembretes& _preferencias;
    Sessao& _sessao;
    QList<QMetaObject::Connection> _conexoes;
    Acao _turno;
    Acao _mensalidades;
    Acao _permitir;
};

} // namespace vallora
