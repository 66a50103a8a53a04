/*
 * Draws a push button with its image near the left edge and its caption centred in the space left
 * over. The constructor stores the image and a copy whose bottom-left colour is made transparent.
 * Each paint draws the style's bevel alone, rebuilds both pixmaps when the screen's pixel ratio
 * changes, then draws the image, caption and focus frame.
 */
#include "bouton_image.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "bouton_glyphe.h"
#include "image_au_rapport.h"

namespace veltor::plateforme {

bouton_image::bouton_image(const QString& legende, const QPixmap& image, QWidget* parent)
    : QPushButton(legende, parent), image_(image), affichee_(avec_transparence(image)) {}

void bouton_image::paintEvent(QPaintEvent*) {
  QStylePainter peintre(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Emptied so the style draws only the bevel: caption and image are drawn by hand below.
  option.text.clear();
  option.icon = QIcon();
  peintre.drawControl(QStyle::CE_PushButtonBevel, option);

  // L'image redessinée si l'écran de la fenêtre a changé de rapport de pixels.
  const QPixmap au_rapport = image_au_rapport(image_, devicePixelRatioF());
  if (au_rapport.cacheKey() != image_.cacheKey()) {
    // affichee_ is rebuilt with image_, or the copy for the old ratio would keep showing.
    image_ = au_rapport;
    affichee_ = avec_transparence(image_);
  }

  const QSize taille_image = affichee_.deviceIndependentSize().toSize();
  const int decalage = isDown() ? 1 : 0;
  const int x_image = 2 + decalage;
  const int y_image = (height() - taille_image.height()) / 2 + decalage;
  if (!affichee_.isNull()) peintre.drawPixmap(x_image, y_image, affichee_);

  QRect reste = rect();
  // The caption area starts just after the image: with a 16-point image, unpressed, at x = 18.
  reste.setLeft(x_image + taille_image.width());
  reste.translate(decalage, decalage);
  option.rect = reste;
  peintre.drawItemText(reste, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                       text(), QPalette::ButtonText);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(3, 3, -3, -3);
    peintre.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

}  // namespace veltor::plateforme
