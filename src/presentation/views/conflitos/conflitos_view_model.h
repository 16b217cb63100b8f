#pragma once

// The owner's pending merge conflicts: one card per conflict with the fields
// in which the two versions differ and who changed each version when; the
// owner keeps the version in force or takes the other one.

#include "database/tables/importacao.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/carga_mais_recente.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"
#include "presentation/views/conflitos/diferencas_conflito.h"

#include <QFuture>
#include <QHash>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vallora {

class BackupDao;
class NavegadorComAnuncios;
class ScaffoldAppMessenger;
class Sessao;
class UsuarioDao;

// One card.
struct ItemConflito {
    ConflitoMesclagem conflito;
    QList<CampoDiferente> campos;
    QString autorAtual;
    QString quandoAtual;
    QString autorOutra;
    QString quandoOutra;

    friend bool operator==(const ItemConflito&, const ItemConflito&) = default;
};

class ConflitosViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO(bool, carregando, true)
    VALLORA_ESTADO_INTERNO(QList<ItemConflito>, itens, {})
    // While a decision runs: every card's buttons are disabled.
    VALLORA_ESTADO(bool, ocupado, false)
    Q_PROPERTY(vallora::ModeloListaBase* lista READ lista CONSTANT)
    Q_PROPERTY(int total READ total NOTIFY itensMudou)

public:
    struct Dependencias {
        const BackupDao& backupDao;
        ScaffoldAppMessenger& messenger;
        // The app bar's back arrow.
        NavegadorComAnuncios& navigator;
        Sessao& sessao;
        const UsuarioDao& usuarioDao;
    };

    static QString fraseFalha() { return QStringLiteral("Não foi possível concluir."); }

    explicit ConflitosViewModel(Dependencias dependencias, QObject* parent = nullptr);

    // Keeps the version in force of the conflict `conflitoId`.
    Q_INVOKABLE QFuture<vallora::Desfecho> manter(const QString& conflitoId);
    // Writes the other version into the record.
    Q_INVOKABLE QFuture<vallora::Desfecho> usarOutra(const QString& conflitoId);

    Q_INVOKABLE void voltar();

    ModeloListaBase* lista() { return &_lista; }
    int total() { return int(itens().valor().size()); }

private:
    QCoro::Task<void> _montar(QList<ConflitoMesclagem> linhas, CargaMaisRecente::Vez vez);
    QCoro::Task<QString> _nome(std::optional<QString> id);
    QFuture<Desfecho> _decidir(const QString& conflitoId, bool usarOutra);

    Dependencias _d;
    QHash<QString, QString> _nomes;
    CargaMaisRecente _cargas;
    Acao _decisao{*this, ocupado(), nullptr, fraseFalha()};
    ModeloLista<ItemConflito> _lista;
};

} // namespace vallora
