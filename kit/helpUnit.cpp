/*
 * Help requests end up in a top-level window made for that one request. installhelpwindows
 * registers the callback, which creates the form and runs execute; that joins the base address and
 * page name, then picks the local page, a note, or the system's browser.
 */
#include "helpUnit.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <platform/help.h>
#include <platform/screenfit.h>

namespace vemra {

ThelpForm::ThelpForm(QWidget* owner) : QWidget(owner, Qt::Window), pageBrowser(new QTextBrowser(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Help"));
  resize(847, 640);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pageBrowser);
  pageBrowser->setOpenExternalLinks(true);
}

void ThelpForm::execute(const QString& url) {
  // The two parts are joined as they are, so any separator between them must already be in the
  // base address or the page name.
  address_ = helpbaseaddress() + url;
  const QUrl address(address_);
  if (address.isLocalFile() && QFileInfo::exists(address.toLocalFile())) {
    pageBrowser->setSource(address);
  } else if (address.isLocalFile()) {
    pageBrowser->setHtml(QStringLiteral("<h3>Help page not available</h3><p>The page \"%1\" is not "
                                        "installed with this copy of the program.</p>")
                             .arg(url.toHtmlEscaped()));
  } else {
    // A help folder on the web: hand the address to the system's browser.
    pageBrowser->setHtml(QStringLiteral("<p>The help page opens in your web browser: %1</p>")
                             .arg(address_.toHtmlEscaped()));
    QDesktopServices::openUrl(address);
  }
  keeponscreen(*this);
  show();
  raise();
}

void installhelpwindows() {
  // No pointer to the form is kept: WA_DeleteOnClose frees it on closing, or its owner does so
  // earlier.
  sethelpopener([](QWidget* owner, const QString& page) { (new ThelpForm(owner))->execute(page); });
}

}  // namespace vemra
