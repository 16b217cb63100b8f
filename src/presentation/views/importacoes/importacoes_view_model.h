#pragma once

// The import history: every merge this device recorded, newest first, each
// with the summary stored with it and the name of who imported it. The list
// follows the history table live.

#include "database/tables/importacao.h"
#include "domain/models/resumo_importacao.h"
#include "packages/view_model/carga_mais_recente.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"

#include "database/tables/estacionamentos.h"

#include <QFuture>
#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace vallora {

class BackupDao;
class NavegadorComAnuncios;
class UsuarioDao;

// One entry of the history.
struct ItemImportacao {
    BackupImportacao registro;
    // None when the stored text is not a summary.
    std::optional<ResumoImportacao> resumo;
    // The importing user's name, or "—".
    QString nomeUsuario;

    // See `linhaResumo` (textos_resumo.h).
    QString linhaResumo() const;
    // "Arquivo · 05/01/2026 10:45".
    QString titulo() const;
    // "<name> · <linhaResumo>".
    QString subtitulo() const;
    // "Conteúdo: " + the first 12 characters of the content hash + "…".
    QString conteudo() const;

    friend bool operator==(const ItemImportacao&, const ItemImportacao&) = default;
};

// The stored summary text as a summary; none for anything else (not JSON,
// not an object, missing or mistyped keys).
std::optional<ResumoImportacao> lerResumo(const QString& texto);

class ImportacoesViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO(bool, carregando, true)
    VALLORA_ESTADO_INTERNO(QList<ItemImportacao>, itens, {})
    // The entries (roles `importacaoId`, `wifi`, `titulo`, `subtitulo`,
    // `legivel`, `novos`, `porTipo`, `iguais`, `conflitos`, `conferir`,
    // `conteudo`), newest first.
    Q_PROPERTY(QObject* lista READ lista CONSTANT)
    Q_PROPERTY(int total READ total NOTIFY itensMudou)

public:
    // How a user's record is read by id (the user data access object's
    // `obter`; tests answer by hand).
    using LeitorUsuario = std::function<QFuture<std::optional<Usuario>>(const QString& id)>;

    // `navigator`, when given, takes the app bar's back button.
    ImportacoesViewModel(const BackupDao& backupDao, const UsuarioDao& usuarioDao,
                         NavegadorComAnuncios* navigator = nullptr, QObject* parent = nullptr);
    ImportacoesViewModel(const BackupDao& backupDao, LeitorUsuario lerUsuario,
                         QObject* parent = nullptr);

    ModeloLista<ItemImportacao>& linhas() { return _lista; }
    QObject* lista() { return &_lista; }
    int total() { return int(itens().valor().size()); }

    // The build of the newest delivered list; complete when it ended (tests).
    QFuture<void> montagem() const { return _montagem; }

    // The app bar's back button.
    Q_INVOKABLE void voltar();

private:
    QCoro::Task<void> _montar(QList<BackupImportacao> registros);
    QCoro::Task<QString> _nome(QString id);

    LeitorUsuario _lerUsuario;
    NavegadorComAnuncios* _navigator = nullptr;
    // User id to name, for the life of the screen.
    QHash<QString, QString> _nomes;
    // Each delivered list is one build; only the newest one publishes.
    CargaMaisRecente _montagens;
    QFuture<void> _montagem;
    ModeloLista<ItemImportacao> _lista;
};

} // namespace vallora
