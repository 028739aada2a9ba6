#include "errors/TF_Erro.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

namespace {

const QColor kNavy(0, 0, 128);
const QString kLineBreak = QStringLiteral("\r\n");
// What the user reads when the link to the database is gone and the host's function cannot be
// asked: the words it gives a lost link itself.
const char* const kConexaoPerdida =
    QT_TRANSLATE_NOOP("TF_Erro", "A conexão com o banco de dados foi perdida. Feche o programa e entre novamente.");

bool linkLost(const std::exception& error)
{
    const auto* db = dynamic_cast<const db::DbError*>(&error);
    return db && db->connectionLost();
}

// The dialog's artwork: a white card with a soft blue band and a thin navy frame.
QPixmap background(const QSize& size, const QString& title)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    QLinearGradient band(0, 0, 0, 36);
    band.setColorAt(0, QColor(0xd6, 0xe4, 0xf5));
    band.setColorAt(1, Qt::white);
    p.fillRect(QRect(0, 0, size.width(), 36), band);
    p.setPen(QPen(kNavy, 1));
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    p.setPen(kNavy);
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(12, 0, size.width() - 24, 28), Qt::AlignVCenter | Qt::AlignLeft,
               title);
    return pm;
}

} // namespace

struct TF_Erro::Ui {
    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;
};

TF_Erro::TF_Erro(db::Connection& conn, QWidget* parent)
    : ui::Form(parent), m_ui(std::make_unique<Ui>()), m_conn(conn)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    m_ui->Image1 = new QLabel(this);
    m_ui->Image1->setObjectName(QStringLiteral("Image1"));
    m_ui->Image1->setGeometry(rect());

    m_ui->Image2 = new QLabel(this);
    m_ui->Image2->setObjectName(QStringLiteral("Image2"));
    m_ui->Image2->setGeometry(40, 48, 53, 57);
    m_ui->Image2->setAlignment(Qt::AlignCenter);
    m_ui->Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    m_ui->Memo1 = new QPlainTextEdit(this);
    m_ui->Memo1->setObjectName(QStringLiteral("Memo1"));
    m_ui->Memo1->setGeometry(120, 48, 305, 90);
    m_ui->Memo1->setReadOnly(true);
    m_ui->Memo1->setFrameShape(QFrame::NoFrame);
    m_ui->Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette memo = m_ui->Memo1->palette();
    memo.setColor(QPalette::Text, kNavy);
    memo.setColor(QPalette::Base, Qt::white);
    m_ui->Memo1->setPalette(memo);

    m_ui->SpeedButton1 = new QToolButton(this);
    m_ui->SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    m_ui->SpeedButton1->setAutoRaise(true);
    m_ui->SpeedButton1->setCursor(Qt::PointingHandCursor);
    m_ui->SpeedButton1->setFocusPolicy(Qt::NoFocus);
    m_ui->SpeedButton1->setGeometry(202, 160, 75, 25);
    QFont bold = m_ui->SpeedButton1->font();
    bold.setBold(true);
    m_ui->SpeedButton1->setFont(bold);
    QPalette button = m_ui->SpeedButton1->palette();
    button.setColor(QPalette::ButtonText, kNavy);
    m_ui->SpeedButton1->setPalette(button);
    connect(m_ui->SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    m_ui->PopupMenu1 = new QMenu(this);
    m_ui->PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_ui->Copiarinformaestcnicas1 = addMenuItem(m_ui->PopupMenu1, QStringLiteral("Copiarinformaestcnicas1"), {}, {},
                                          [this] { Copiarinformaestcnicas1Click(); });
    m_ui->Fechar1 = addMenuItem(m_ui->PopupMenu1, QStringLiteral("Fechar1"), {},
                          ui::enterKeys(), [this] { SpeedButton1Click(); });
    setPopupMenu(m_ui->Memo1, m_ui->PopupMenu1);
    translateTexts([this] { retranslateUi(); });
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::retranslateUi()
{
    setWindowTitle(tr("Mensagem"));
    m_ui->Image1->setPixmap(background(size(), tr("Mensagem")));
    m_ui->SpeedButton1->setText(tr("&OK"));
    m_ui->Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    m_ui->Fechar1->setText(tr("Fechar"));
}

void TF_Erro::setInconsistencyReportFactory(errors::InconsistencyReportFactory factory)
{
    m_reportFactory = std::move(factory);
}

void TF_Erro::Translate(QObject*, const std::exception& error) noexcept
{
    try {
        const QString text = core::errorText(error);
        if (text.contains(QLatin1String("CTB_ONLINE"))) {
            accountingInconsistencies(text);
            return;
        }
        display(text, translated(text, linkLost(error)));
    } catch (...) {
        // Showing the error failed as well; the platform's plain box is all that is left.
        try {
            ui::error(tr("Erro"), core::errorText(error));
        } catch (...) {
        }
    }
}

// The host database's wording of the error. When the translation itself fails (the link is
// gone, the function is missing) the user reads the raw text, unless the error is the lost link
// itself: a server restarted or a network down is then said in words.
QString TF_Erro::translated(const QString& text, bool lostLink)
{
    try {
        db::Query q(m_conn);
        q.setSql({QStringLiteral("select valna.pkg_erro.mensagem_erro(:1) mensagem from dual")});
        q.paramByName(QStringLiteral("1")).setAsString(text);
        q.open();
        return q.fieldByName(QStringLiteral("mensagem")).asString();
    } catch (const std::exception&) {
        return lostLink ? tr(kConexaoPerdida) : text;
    }
}

void TF_Erro::display(const QString& technical, const QString& message)
{
    sMensagemTecnica = technical;
    QString shown = message;
    shown.replace(kLineBreak, QStringLiteral("\n"));
    m_ui->Memo1->setPlainText(shown);
    m_ui->Memo1->setFocus(Qt::OtherFocusReason);
    ui::current().runModal(*this);
}

void TF_Erro::runBlock(const QString& block)
{
    db::Query q(m_conn);
    q.setSql({block});
    q.execSql();
}

// The online accounting refused a posting: the package records why, the window lists it, and
// the package state and the work table are reset whatever happened. The save was undone, so
// when the window cannot tell the user so, this dialog does.
void TF_Erro::accountingInconsistencies(const QString& text)
{
    bool shown = false;
    QString failure;
    try {
        shown = showInconsistencies();
    } catch (const ui::SilentAbort&) {
        shown = true;
    } catch (const std::exception& e) {
        failure = core::errorText(e);
    }
    try {
        runBlock(QStringLiteral("BEGIN")
                 + QStringLiteral("  VALNA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
                 + QStringLiteral("  DELETE VALNA_FIS.INCONSISTENCIA_CONTABILIZACAO;")
                 + QStringLiteral("END;"));
    } catch (const std::exception& e) {
        if (failure.isEmpty())
            failure = core::errorText(e);
    }
    if (!shown)
        display(failure.isEmpty() ? text : text + kLineBreak + failure, translated(text, false));
    else if (!failure.isEmpty())
        display(failure, translated(failure, false));
}

// Records the inconsistencies and shows them; false when there is nothing to show them with or
// nothing to show.
bool TF_Erro::showInconsistencies()
{
    runBlock(QStringLiteral("BEGIN") + QStringLiteral("  VALNA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
             + QStringLiteral("END;"));
    if (!m_reportFactory)
        return false;
    const std::unique_ptr<errors::InconsistencyReport> report = m_reportFactory();
    if (!report || !report->reopen())
        return false;
    report->showModal();
    return true;
}

void TF_Erro::SpeedButton1Click() { accept(); }

// The memo's lines as the user sees them, wrapped at the memo's width.
QStringList TF_Erro::displayedLines() const
{
    QStringList lines;
    if (m_ui->Memo1->toPlainText().isEmpty())
        return lines;
    for (QTextBlock b = m_ui->Memo1->document()->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        if (!layout || layout->lineCount() == 0) {
            lines << b.text();
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << b.text().mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QString memo;
    for (const QString& line : displayedLines())
        memo += line + kLineBreak;
    const QStringList items = {QStringLiteral("****** Mensagem Exibida ******"), memo, QString(),
                               QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QGuiApplication::clipboard()->setText(items.join(kLineBreak) + kLineBreak);
}
