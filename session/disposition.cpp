/*
 * Places a basket move's control in window coordinates by adding the door's origin to the
 * control's position inside that door.
 */
#include "session/disposition.h"

namespace veltor::disposition {

rectangle controle_du_coup(const coup& c) {
  if (!c.sur_un_panier()) return {};
  const rectangle p = porte(c.chiffre);
  rectangle dedans = panier_dans_sa_porte;
  if (c.sorte != sorte_de_coup::panier) dedans = retournement_dans_sa_porte(sens_du_coup(c));
  return {p.x + dedans.x, p.y + dedans.y, dedans.largeur, dedans.hauteur};
}

}  // namespace veltor::disposition
