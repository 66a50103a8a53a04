// Le solveur : une recherche en largeur sur les positions d'un niveau.
//
// Un coup ne change que le panier sur lequel il agit et la ligne tenue. Chaque panier
// rencontré reçoit donc un numéro (sa grille n'est gardée qu'une fois) et le résultat de
// chaque coup sur chaque panier est retenu : une fois le panier vu, lever, poser ou
// retourner ne coûte plus qu'une lecture de table. Une position se réduit alors aux trois
// numéros de paniers et à la ligne tenue, et les positions vues vont dans une table de
// hachage à sondage linéaire, où une recherche ne lit le plus souvent qu'une ligne de
// cache ; elle est préchargée avant d'être lue, pour que les recherches se recouvrent.
//
// La file de la recherche est la suite des positions vues, dans l'ordre où elles ont été
// trouvées : en développant les positions dans cet ordre et les coups dans l'ordre
// P1 P2 P3 V1 V2 V3 H1 H2 H3, la première suite qui atteint la fin du niveau est la plus
// courte et, parmi les plus courtes, la première dans cet ordre.
//
// Deux coupes exactes : une position où une pièce est seule de sa sorte, ou ne pourra
// jamais rejoindre une pièce de sa sorte par ses colonnes, n'a pas de fin et n'est pas
// rangée ; les dernières couches ne sont pas rangées non plus, une courte
// recherche en profondeur, bornée par le nombre de paniers occupés, les parcourt depuis
// chaque position nouvelle.
#include "outils/solveur/solveur.h"

// VELTOR_GRANDES_PAGES=0 donné à la construction essaie ailleurs le chemin portable.
#ifndef VELTOR_GRANDES_PAGES
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define VELTOR_GRANDES_PAGES 1
#else
#define VELTOR_GRANDES_PAGES 0
#endif
#endif
#if VELTOR_GRANDES_PAGES
#include <sys/mman.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "jeu/niveaux.h"
#include "outils/solveur/recherche.h"
#include "outils/solveur/simulation.h"

namespace veltor::solveur {

namespace {

// Les grandes tables sont lues au hasard : en pages de 4 Kio, presque chaque lecture
// manquerait aussi la traduction d'adresse. Au-delà de 2 Mio, elles sont donc prises
// directement au noyau, alignées sur les grandes pages, et le noyau est prié de les servir
// ainsi. Passer par malloc rendrait des pages déjà servies en 4 Kio par un niveau
// précédent.
//
// Ailleurs que sous Linux (WebAssembly compris, dont le mmap ne sait pas rendre une partie
// d'une région), il n'y a ni grandes pages à demander ni bouts à rendre : l'allocation
// ordinaire sert, et tout ce qui est pris est rendu.
constexpr std::size_t grande_page = std::size_t{2} << 20;

#if VELTOR_GRANDES_PAGES
std::size_t arrondi_aux_grandes_pages(std::size_t octets) {
  return (octets + grande_page - 1) / grande_page * grande_page;
}

void* prendre_en_grandes_pages(std::size_t octets) {
  const std::size_t arrondi = arrondi_aux_grandes_pages(octets);
  // Une grande page de plus, pour pouvoir aligner le début, puis rendre les bouts.
  void* brut = mmap(nullptr, arrondi + grande_page, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (brut == MAP_FAILED) throw std::bad_alloc();
  const auto adresse = reinterpret_cast<std::uintptr_t>(brut);
  const std::uintptr_t debut = (adresse + grande_page - 1) / grande_page * grande_page;
  if (debut > adresse) munmap(brut, debut - adresse);
  if (const std::size_t fin = adresse + grande_page - debut; fin > 0) {
    munmap(reinterpret_cast<void*>(debut + arrondi), fin);
  }
  void* p = reinterpret_cast<void*>(debut);
#ifdef MADV_HUGEPAGE
  madvise(p, arrondi, MADV_HUGEPAGE);  // un simple souhait : sans grandes pages, rien ne change
#endif
  return p;
}

void rendre_les_grandes_pages(void* p, std::size_t octets) {
  munmap(p, arrondi_aux_grandes_pages(octets));
}
#else
void* prendre_en_grandes_pages(std::size_t octets) { return ::operator new(octets); }
void rendre_les_grandes_pages(void* p, std::size_t) { ::operator delete(p); }
#endif

template <typename T>
struct allocateur_de_grandes_pages {
  using value_type = T;

  allocateur_de_grandes_pages() = default;
  template <typename U>
  // Implicite, comme la bibliothèque standard l'exige d'un allocateur.
  // NOLINTNEXTLINE(google-explicit-constructor)
  allocateur_de_grandes_pages(const allocateur_de_grandes_pages<U>&) {}

  T* allocate(std::size_t n) {
    const std::size_t octets = n * sizeof(T);
    if (octets < grande_page) return static_cast<T*>(::operator new(octets));
    return static_cast<T*>(prendre_en_grandes_pages(octets));
  }
  void deallocate(T* p, std::size_t n) {
    const std::size_t octets = n * sizeof(T);
    if (octets < grande_page) {
      ::operator delete(p);
    } else {
      rendre_les_grandes_pages(p, octets);
    }
  }
  template <typename U>
  bool operator==(const allocateur_de_grandes_pages<U>&) const {
    return true;
  }
};

template <typename T>
using tableau = std::vector<T, allocateur_de_grandes_pages<T>>;

constexpr std::uint64_t multiplicateur_de_fibonacci = 0x9E3779B97F4A7C15ull;

// Une position : les numéros des paniers 1, 2 et 3, de bits_du_numero bits chacun, dans
// un mot, et la ligne tenue à part. Le panier vide a le numéro 0 : la fin du niveau est
// la position nulle.
constexpr int bits_du_numero = 21;
constexpr std::uint64_t masque_du_numero = (std::uint64_t{1} << bits_du_numero) - 1;
static_assert(nombre_de_paniers * bits_du_numero <= 64);
constexpr int bits_de_la_ligne = 4 * cote_du_panier;
constexpr std::uint32_t masque_de_la_ligne = (std::uint32_t{1} << bits_de_la_ligne) - 1;

constexpr int decalage_du_panier(int b) { return b * bits_du_numero; }

struct cle_de_position {
  std::uint64_t paniers = 0;
  ligne_tenue haut = 0;
  bool operator==(const cle_de_position&) const = default;
};

// Une mémoire brute de n objets simples, rendue à la fin. Rien n'y est écrit d'avance :
// seules les pages qui servent sont touchées.
template <typename T>
class memoire_brute {
 public:
  explicit memoire_brute(std::size_t n)
      : debut_(allocateur_de_grandes_pages<T>{}.allocate(n)), taille_(n) {}
  memoire_brute(memoire_brute&& autre) noexcept
      : debut_(std::exchange(autre.debut_, nullptr)), taille_(autre.taille_) {}
  memoire_brute& operator=(memoire_brute&&) = delete;
  ~memoire_brute() {
    if (debut_ != nullptr) allocateur_de_grandes_pages<T>{}.deallocate(debut_, taille_);
  }
  T* debut() const { return debut_; }

 private:
  T* debut_;
  std::size_t taille_;
};

// Une suite qui ne grandit que par le bout, en blocs de plus en plus grands : le bloc 0
// tient les rangs 0 à 2^16 − 1, le bloc k ≥ 1 les rangs 2^(15+k) à 2^(16+k) − 1. Rien
// n'est jamais recopié.
template <typename T>
class suite_par_blocs {
 public:
  void ajouter(const T& v) {
    const auto [bloc, place] = ou(taille_);
    if (bloc == blocs_.size())
      blocs_.emplace_back(bloc == 0 ? premier_bloc : premier_bloc << (bloc - 1));
    blocs_[bloc].debut()[place] = v;
    ++taille_;
  }
  const T& operator[](std::size_t i) const {
    const auto [bloc, place] = ou(i);
    return blocs_[bloc].debut()[place];
  }
  std::size_t taille() const { return taille_; }

 private:
  static constexpr int bits_du_premier_bloc = 16;
  static constexpr std::size_t premier_bloc = std::size_t{1} << bits_du_premier_bloc;
  static std::pair<std::size_t, std::size_t> ou(std::size_t i) {
    if (i < premier_bloc) return {0, i};
    const int largeur = std::bit_width(i);  // 2^(largeur−1) <= i < 2^largeur
    const std::size_t bloc = static_cast<std::size_t>(largeur - bits_du_premier_bloc);
    return {bloc, i - (std::size_t{1} << (largeur - 1))};
  }
  std::vector<memoire_brute<T>> blocs_;
  std::size_t taille_ = 0;
};

// Les positions vues, et la file de la recherche, rang par rang : la position, le coup
// qui l'a atteinte la première fois et le rang de la position d'où il a été joué.
//
// L'ensemble des positions vues est un hachage extensible : un répertoire, indexé par
// les bits hauts du hachage, mène à des blocs de cases à sondage linéaire ; un bloc trop
// plein se sépare en deux, seul. La table grandit ainsi sans jamais tout recopier dans
// une mémoire neuve deux fois plus grande, ce qui coûterait plus que la recherche.
class positions_vues {
 public:
  positions_vues() {
    blocs_.push_back(nouveau_bloc(0));
    repertoire_.assign(1, 0);
  }

  // Ajoute la position au bout de la file si elle n'a pas encore été vue ; vrai alors.
  bool ajouter(cle_de_position cle, coup c, bool rejouer_ramene, std::uint32_t parent) {
    const std::uint64_t h = hacher(cle);
    for (;;) {
      const std::uint32_t b = repertoire_[indice_du_repertoire(h)];
      bloc& bl = blocs_[b];
      for (std::size_t i = h & masque_des_cases;; i = (i + 1) & masque_des_cases) {
        case_de_table& k = bl.cases[i];
        if (k.haut == libre) {
          if (bl.nombre + 1 > seuil_de_separation) break;
          k = case_de(cle);
          ++bl.nombre;
          file_paniers_.ajouter(cle.paniers);
          file_hauts_et_coups_.ajouter(cle.haut |
                                       (static_cast<std::uint32_t>(c) << bits_de_la_ligne) |
                                       (rejouer_ramene ? bit_du_retour : 0));
          file_parents_.ajouter(parent);
          return true;
        }
        if (k.haut == cle.haut && paniers_de(k) == cle.paniers) return false;
      }
      separer(b);
    }
  }

  // La case où commencera la recherche de la position. L'appelant la précharge (une
  // fonction qui ne fait que précharger passe pour sans effet et le compilateur l'ôte) :
  // les recherches des coups d'une même position se recouvrent au lieu de s'attendre.
  // Dans un bloc presque plein, une recherche lit plusieurs cases de suite : la ligne de
  // cache qui suit est préchargée aussi.
  const void* case_a_precharger(cle_de_position cle) const {
    const std::uint64_t h = hacher(cle);
    return blocs_[repertoire_[indice_du_repertoire(h)]].cases + (h & masque_des_cases);
  }

  std::size_t taille() const { return file_parents_.taille(); }
  cle_de_position cle(std::size_t rang) const {
    return {file_paniers_[rang], file_hauts_et_coups_[rang] & masque_de_la_ligne};
  }
  coup coup_joue(std::size_t rang) const {
    return static_cast<coup>((file_hauts_et_coups_[rang] >> bits_de_la_ligne) & 0xF);
  }
  // Rejouer le coup qui a mené à la position ramènerait à la position d'où il a été joué.
  bool rejouer_ramene(std::size_t rang) const {
    return (file_hauts_et_coups_[rang] & bit_du_retour) != 0;
  }
  std::uint32_t parent(std::size_t rang) const { return file_parents_[rang]; }

 private:
  // 12 octets : les numéros des paniers en deux moitiés, puis la ligne tenue.
  struct case_de_table {
    std::uint32_t paniers_bas;
    std::uint32_t paniers_haut;
    std::uint32_t haut;  // « libre » : case vide
  };
  static_assert(sizeof(case_de_table) == 12);
  static constexpr std::uint32_t libre = ~std::uint32_t{0};
  static constexpr std::uint32_t bit_du_retour = std::uint32_t{1} << (bits_de_la_ligne + 4);
  static constexpr int bits_des_cases = 12;
  static constexpr std::size_t cases_par_bloc = std::size_t{1} << bits_des_cases;
  static constexpr std::size_t masque_des_cases = cases_par_bloc - 1;
  // Un bloc se sépare rempli aux 13/16 : à peine plus de cases lues qu'aux 3/4, et 3 Mio de
  // moins au plus gros niveau.
  static constexpr std::size_t seuil_de_separation = cases_par_bloc * 13 / 16;
  static constexpr int profondeur_au_plus = 32;

  struct bloc {
    case_de_table* cases;
    std::uint32_t nombre;
    int profondeur;  // les bits hauts du hachage que partagent ses positions
  };

  static case_de_table case_de(cle_de_position cle) {
    return {static_cast<std::uint32_t>(cle.paniers), static_cast<std::uint32_t>(cle.paniers >> 32),
            cle.haut};
  }
  static std::uint64_t paniers_de(const case_de_table& k) {
    return (static_cast<std::uint64_t>(k.paniers_haut) << 32) | k.paniers_bas;
  }
  // Le mélange final de MurmurHash3 : les bits bas choisissent la case, les bits hauts le
  // bloc, il faut que les deux soient bien mêlés.
  static std::uint64_t hacher(cle_de_position cle) {
    std::uint64_t h = cle.paniers ^ (static_cast<std::uint64_t>(cle.haut) << 43) ^ (cle.haut >> 21);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
  }
  std::size_t indice_du_repertoire(std::uint64_t h) const {
    return profondeur_ == 0 ? 0 : static_cast<std::size_t>(h >> (64 - profondeur_));
  }

  bloc nouveau_bloc(int profondeur) {
    if (reste_de_la_reserve_ == 0) {
      // Chaque réserve double la précédente, jusqu'à 24 Mio : un petit niveau prend peu
      // de mémoire, un gros peu de réserves. Elle n'est pas remplie d'avance : seuls les
      // blocs servis sont touchés.
      blocs_de_la_reserve_ = std::min(2 * blocs_de_la_reserve_, blocs_par_reserve_au_plus);
      reserves_.emplace_back(cases_par_bloc * blocs_de_la_reserve_);
      reste_de_la_reserve_ = blocs_de_la_reserve_;
    }
    case_de_table* cases =
        reserves_.back().debut() + cases_par_bloc * (blocs_de_la_reserve_ - reste_de_la_reserve_);
    --reste_de_la_reserve_;
    std::fill_n(cases, cases_par_bloc, case_de_table{0, 0, libre});
    return {cases, 0, profondeur};
  }

  void separer(std::uint32_t b) {
    if (blocs_[b].profondeur == profondeur_) {
      // Des milliards de blocs ne tiendraient pas en mémoire ; un répertoire aussi profond
      // voudrait dire un hachage qui ne sépare plus les positions.
      if (profondeur_ == profondeur_au_plus)
        throw std::length_error("table des positions du solveur saturée");
      // Le répertoire double : chaque entrée devient deux entrées voisines.
      std::vector<std::uint32_t> double_repertoire(2 * repertoire_.size());
      for (std::size_t j = 0; j < repertoire_.size(); ++j) {
        double_repertoire[2 * j] = double_repertoire[2 * j + 1] = repertoire_[j];
      }
      repertoire_ = std::move(double_repertoire);
      ++profondeur_;
    }
    const int profondeur = blocs_[b].profondeur + 1;
    const auto nouveau = static_cast<std::uint32_t>(blocs_.size());
    blocs_.push_back(nouveau_bloc(profondeur));
    blocs_[b].profondeur = profondeur;

    // Les entrées du répertoire qui menaient au bloc forment une plage ; sa moitié haute
    // mène désormais au nouveau bloc.
    const std::size_t largeur = std::size_t{1} << (profondeur_ - profondeur);
    std::size_t debut = 0;
    while (repertoire_[debut] != b) debut += largeur;
    std::fill_n(repertoire_.begin() + static_cast<std::ptrdiff_t>(debut + largeur), largeur,
                nouveau);

    std::copy_n(blocs_[b].cases, cases_par_bloc, copie_.begin());
    std::fill_n(blocs_[b].cases, cases_par_bloc, case_de_table{0, 0, libre});
    blocs_[b].nombre = 0;
    for (const case_de_table& k : copie_) {
      if (k.haut == libre) continue;
      const std::uint64_t h = hacher({paniers_de(k), k.haut});
      bloc& bl = blocs_[repertoire_[indice_du_repertoire(h)]];
      std::size_t i = h & masque_des_cases;
      while (bl.cases[i].haut != libre) i = (i + 1) & masque_des_cases;
      bl.cases[i] = k;
      ++bl.nombre;
    }
  }

  static constexpr std::size_t blocs_par_reserve_au_plus = 512;
  std::vector<memoire_brute<case_de_table>> reserves_;
  std::size_t blocs_de_la_reserve_ = 1;
  std::size_t reste_de_la_reserve_ = 0;
  std::vector<bloc> blocs_;
  std::vector<std::uint32_t> repertoire_;
  int profondeur_ = 0;
  std::vector<case_de_table> copie_ = std::vector<case_de_table>(cases_par_bloc);

  suite_par_blocs<std::uint64_t> file_paniers_;
  suite_par_blocs<std::uint32_t> file_hauts_et_coups_;
  suite_par_blocs<std::uint32_t> file_parents_;
};

// Les coups qu'il est inutile d'essayer après `dernier`, le coup qui a mené à la
// position la première fois :
// un retournement ne touche que son panier et pas la ligne tenue, il commute donc avec
//   tout coup sur un autre panier. Si `c` vient avant `dernier` dans l'ordre des coups,
//   la suite « ... c dernier » mène au même endroit, de même longueur et plus tôt dans
//   l'ordre : « ... dernier c » n'est jamais la première des plus courtes. La recherche
//   atteint alors les mêmes positions par les mêmes chemins, sans le doublon.
constexpr bool inutile_apres(coup dernier, coup c) {
  return dernier >= coup::V1 && c < dernier && panier_du_coup(c) != panier_du_coup(dernier);
}

// Les sortes de pièces d'un panier ou d'une ligne, en un mot : le bit p (1 à 15) des 16 bits
// bas pour une sorte présente une seule fois, le même bit des 16 bits hauts pour une sorte
// présente deux fois ou plus.
template <typename It>
constexpr std::uint32_t sortes_de(It debut, It fin) {
  std::uint32_t seules = 0, plusieurs = 0;
  for (; debut != fin; ++debut) {
    const piece p = *debut;
    if (p == 0) continue;
    const std::uint32_t bit = std::uint32_t{1} << (p & 0xF);
    if ((seules & bit) != 0) {
      seules &= ~bit;
      plusieurs |= bit;
    } else if ((plusieurs & bit) == 0) {
      seules |= bit;
    }
  }
  return seules | (plusieurs << 16);
}

std::uint32_t sortes_de_la_ligne(ligne_tenue haut) {
  std::array<piece, cote_du_panier> cases{};
  for (int k = 0; k < cote_du_panier; ++k) cases[k] = static_cast<piece>((haut >> (4 * k)) & 0xF);
  return sortes_de(cases.begin(), cases.end());
}

// Une pièce ne disparaît qu'avec une pièce égale qu'elle touche, et aucun coup n'ajoute de
// pièce : une sorte dont il ne reste qu'une pièce, dans les trois paniers et la ligne tenue
// comptés ensemble, ne disparaîtra jamais. La position est morte, et toutes celles qui
// en viennent ; la recherche ne les range pas, ce qui ne change pas l'ordre des autres.
constexpr bool position_morte(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  std::uint32_t presentes = 0, dans_deux = 0, seules = 0, plusieurs = 0;
  for (const std::uint32_t s : {a, b, c, d}) {
    const std::uint32_t ici = (s | (s >> 16)) & 0xFFFF;
    dans_deux |= presentes & ici;
    presentes |= ici;
    seules |= s & 0xFFFF;
    plusieurs |= s >> 16;
  }
  return (seules & ~plusieurs & ~dans_deux) != 0;
}

// Deux mots de sortes réunis : une sorte seule dans chacun est présente deux fois.
constexpr std::uint32_t reunir(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t dans_les_deux = (a | (a >> 16)) & (b | (b >> 16)) & 0xFFFF;
  const std::uint32_t plusieurs = (a >> 16) | (b >> 16) | dans_les_deux;
  return ((a | b) & 0xFFFF & ~plusieurs) | (plusieurs << 16);
}

// Les sortes de chaque colonne d'un panier ou de la position, comme sortes_de.
using sortes_par_colonne = std::array<std::uint32_t, cote_du_panier>;

sortes_par_colonne sortes_des_colonnes(const grille& g) {
  sortes_par_colonne s{};
  for (int c = 0; c < cote_du_panier; ++c) {
    std::array<piece, cote_du_panier> colonne{};
    for (int r = 0; r < cote_du_panier; ++r) colonne[r] = g[cote_du_panier * r + c];
    s[c] = sortes_de(colonne.begin(), colonne.end());
  }
  return s;
}

// Une pièce ne change de colonne que par un miroir, et ne touche que les pièces de sa
// colonne et des deux voisines. Sans miroir offert, une pièce qu'aucune pièce de sa sorte
// n'accompagne dans ces trois colonnes ne disparaîtra jamais. Avec un miroir, seules les
// paires de colonnes {1, 5}, {2, 4} et la colonne 3 sont fixes ; les colonnes 1 ou 5 ne
// touchent que 1, 2, 4 ou 5, la colonne 3 que 2, 3 ou 4 : une sorte absente de 2 et de 4
// n'a qu'une pièce dans {1, 5} ou dans 3 qui ne trouvera jamais de voisine égale.
// `colonnes` réunit les trois paniers et la ligne tenue.
constexpr bool colonnes_mortes(const sortes_par_colonne& colonnes, bool miroir) {
  std::array<std::uint32_t, cote_du_panier> presentes{};
  for (int c = 0; c < cote_du_panier; ++c)
    presentes[c] = (colonnes[c] | (colonnes[c] >> 16)) & 0xFFFF;
  if (miroir) {
    const std::uint32_t bords = reunir(colonnes[0], colonnes[4]);
    return ((bords | colonnes[2]) & 0xFFFF & ~(presentes[1] | presentes[3])) != 0;
  }
  std::uint32_t isolees = 0;
  for (int c = 0; c < cote_du_panier; ++c) {
    const std::uint32_t voisines =
        (c > 0 ? presentes[c - 1] : 0) | (c + 1 < cote_du_panier ? presentes[c + 1] : 0);
    isolees |= colonnes[c] & 0xFFFF & ~voisines;
  }
  return isolees != 0;
}

// Les sortes des colonnes des trois paniers et de la ligne tenue réunies.
sortes_par_colonne colonnes_de_la_position(const sortes_par_colonne& a, const sortes_par_colonne& b,
                                           const sortes_par_colonne& c, ligne_tenue haut) {
  sortes_par_colonne s{};
  for (int k = 0; k < cote_du_panier; ++k) {
    const auto tenue = static_cast<std::uint32_t>((haut >> (4 * k)) & 0xF);
    s[k] = reunir(reunir(a[k], b[k]), reunir(c[k], tenue != 0 ? std::uint32_t{1} << tenue : 0));
  }
  return s;
}

constexpr std::int32_t inconnu = -2;
constexpr std::int32_t refuse = -1;

// Les paniers rencontrés, numérotés dans l'ordre où ils apparaissent, et ce que chaque
// coup leur fait.
class paniers_connus {
 public:
  paniers_connus() {
    dimensionner_numeros(12);
    dimensionner_poses(12);
    numero(grille{});
  }

  std::int32_t numero(const grille& g) {
    const cle_de_grille cle = cle_de(g);
    std::size_t i = place(cle);
    for (; numeros_[i].b_et_numero != libre; i = (i + 1) & masque_des_numeros_) {
      const grille_numerotee& k = numeros_[i];
      if (k.a == cle.a && (k.b_et_numero & masque_de_b) == cle.b) {
        return static_cast<std::int32_t>(k.b_et_numero >> bits_de_b);
      }
    }
    if (grilles_.size() > masque_du_numero)
      throw std::length_error("trop de paniers différents pour le solveur");
    const auto n = static_cast<std::int32_t>(grilles_.size());
    numeros_[i] = {cle.a, cle.b | (static_cast<std::uint64_t>(n) << bits_de_b)};
    grilles_.push_back(g);
    suites_.push_back({});
    sortes_.push_back(sortes_de(g.begin(), g.end()));
    if (4 * grilles_.size() > 3 * numeros_.size())
      grandir_numeros();  // remplie aux trois quarts au plus
    return n;
  }

  // Le panier après la levée et la ligne levée ; le panier n doit être non vide.
  std::pair<std::int32_t, ligne_tenue> levee(std::int32_t n) {
    if (suites_[n].apres_levee == inconnu) {
      grille g = grilles_[n];
      const ligne_tenue haut = lever(g);
      const std::int32_t apres = numero(g);
      suites_[n].apres_levee = apres;  // numero() a pu déplacer suites_
      suites_[n].ligne_levee = haut;
    }
    return {suites_[n].apres_levee, suites_[n].ligne_levee};
  }

  // Le panier après la pose de la ligne, ou refuse ; `efface` dit si des pièces s'y sont
  // effacées.
  std::int32_t pose(std::int32_t n, ligne_tenue haut, bool& efface) {
    const std::uint64_t cle = (static_cast<std::uint64_t>(n) << bits_de_la_ligne) | haut;
    std::size_t i = place_de_pose(cle);
    for (; poses_[i] != 0; i = (i + 1) & masque_des_poses_) {
      if (((poses_[i] & ~bit_d_effacement) >> bits_du_resultat) == cle) {
        efface = (poses_[i] & bit_d_effacement) != 0;
        return static_cast<std::int32_t>(poses_[i] & masque_du_resultat) - 1;
      }
    }
    std::int32_t apres = refuse;
    efface = false;
    if (!pose_refusee(grilles_[n], haut)) {
      grille g = grilles_[n];
      poser(g, haut);
      efface = nombre_de_pieces(g) < nombre_de_pieces(grilles_[n]) + nombre_de_pieces_tenues(haut);
      apres = numero(g);
    }
    poses_[i] = (cle << bits_du_resultat) | static_cast<std::uint64_t>(apres + 1) |
                (efface ? bit_d_effacement : 0);
    if (4 * ++nombre_de_poses_ > 3 * poses_.size()) grandir_poses();
    return apres;
  }

  // Les sortes de pièces du panier n : voir sortes_de.
  std::uint32_t sortes(std::int32_t n) const { return sortes_[n]; }
  // Rarement demandées (après un effacement seulement) : calculées sans être gardées.
  sortes_par_colonne colonnes(std::int32_t n) const { return sortes_des_colonnes(grilles_[n]); }

  const void* suites_a_precharger(std::int32_t n) const { return &suites_[n]; }
  const void* pose_a_precharger(std::int32_t n, ligne_tenue haut) const {
    return &poses_[place_de_pose((static_cast<std::uint64_t>(n) << bits_de_la_ligne) | haut)];
  }

  std::int32_t vertical(std::int32_t n) {
    if (suites_[n].apres_vertical == inconnu) {
      grille g = grilles_[n];
      retourner_grille_vertical(g);
      const bool sans_effacement = nombre_de_pieces(g) == nombre_de_pieces(grilles_[n]);
      const std::int32_t apres = numero(g);
      suites_[n].apres_vertical = apres;
      suites_[n].vertical_sans_effacement = sans_effacement;
    }
    return suites_[n].apres_vertical;
  }
  // Sans effacement, le retournement vertical ne fait que renverser les piles : le refaire
  // ramène au panier de départ.
  bool vertical_sans_effacement(std::int32_t n) const {
    return suites_[n].vertical_sans_effacement;
  }

  std::int32_t horizontal(std::int32_t n) {
    if (suites_[n].apres_horizontal == inconnu) {
      grille g = grilles_[n];
      retourner_grille_horizontal(g);
      const std::int32_t apres = numero(g);
      suites_[n].apres_horizontal = apres;
    }
    return suites_[n].apres_horizontal;
  }

 private:
  // Les 25 pièces de 4 bits d'une grille, dans deux mots : les cases 1 à 16, puis les
  // cases 17 à 25 sur 36 bits.
  struct cle_de_grille {
    std::uint64_t a = 0, b = 0;
  };
  static constexpr int bits_de_b = 36;
  static constexpr std::uint64_t masque_de_b = (std::uint64_t{1} << bits_de_b) - 1;
  static cle_de_grille cle_de(const grille& g) {
    cle_de_grille c;
    for (int i = 0; i < 16; ++i) c.a |= static_cast<std::uint64_t>(g[i] & 0xF) << (4 * i);
    for (int i = 16; i < 25; ++i) c.b |= static_cast<std::uint64_t>(g[i] & 0xF) << (4 * (i - 16));
    return c;
  }
  // Une case de la table des grilles : la clé, et le numéro au-dessus de ses 36 bits ; une
  // seule ligne de cache à lire pour trouver un numéro.
  struct grille_numerotee {
    std::uint64_t a;
    std::uint64_t b_et_numero;  // « libre » : case vide
  };
  static constexpr std::uint64_t libre = ~std::uint64_t{0};
  static_assert(bits_du_numero <= 64 - bits_de_b - 1);

  std::size_t place(const cle_de_grille& c) const {
    const std::uint64_t h = (c.a * multiplicateur_de_fibonacci) ^ (c.b + (c.a >> 29));
    return static_cast<std::size_t>((h * multiplicateur_de_fibonacci) >> decalage_des_numeros_);
  }
  void dimensionner_numeros(int bits) {
    numeros_.assign(std::size_t{1} << bits, grille_numerotee{0, libre});
    masque_des_numeros_ = numeros_.size() - 1;
    decalage_des_numeros_ = 64 - bits;
  }
  void grandir_numeros() {
    const tableau<grille_numerotee> anciens = std::move(numeros_);
    dimensionner_numeros(64 - decalage_des_numeros_ + 1);
    for (const grille_numerotee& k : anciens) {
      if (k.b_et_numero == libre) continue;
      std::size_t i = place({k.a, k.b_et_numero & masque_de_b});
      while (numeros_[i].b_et_numero != libre) i = (i + 1) & masque_des_numeros_;
      numeros_[i] = k;
    }
  }

  // Une pose connue tient dans un mot : le numéro du panier et la ligne posée, puis le
  // numéro du panier obtenu plus un (0 : pose refusée). Un mot nul est une case vide.
  using pose_connue = std::uint64_t;
  static constexpr int bits_du_resultat = bits_du_numero + 1;
  static constexpr std::uint64_t masque_du_resultat = (std::uint64_t{1} << bits_du_resultat) - 1;
  static_assert(bits_du_numero + bits_de_la_ligne + bits_du_resultat <= 63);
  static constexpr std::uint64_t bit_d_effacement = std::uint64_t{1} << 63;
  std::size_t place_de_pose(std::uint64_t cle) const {
    return static_cast<std::size_t>((cle * multiplicateur_de_fibonacci) >> decalage_des_poses_);
  }
  void dimensionner_poses(int bits) {
    poses_.assign(std::size_t{1} << bits, 0);
    masque_des_poses_ = poses_.size() - 1;
    decalage_des_poses_ = 64 - bits;
  }
  void grandir_poses() {
    const tableau<pose_connue> anciennes = std::move(poses_);
    dimensionner_poses(64 - decalage_des_poses_ + 1);
    for (const pose_connue p : anciennes) {
      if (p == 0) continue;
      std::size_t i = place_de_pose((p & ~bit_d_effacement) >> bits_du_resultat);
      while (poses_[i] != 0) i = (i + 1) & masque_des_poses_;
      poses_[i] = p;
    }
  }

  // Les cases occupées, huit par huit : chaque octet devient 1 s'il n'est pas nul, et une
  // multiplication les additionne dans l'octet du haut (sans popcount, que la machine de
  // base n'a pas).
  static int nombre_de_pieces(const grille& g) {
    std::array<std::uint64_t, 4> mots{};
    std::memcpy(mots.data(), g.data(), g.size());
    constexpr std::uint64_t bas = 0x7F7F7F7F7F7F7F7Full;
    int n = 0;
    for (const std::uint64_t m : mots) {
      const std::uint64_t occupes = ((((m & bas) + bas) | m) & ~bas) >> 7;
      n += static_cast<int>((occupes * 0x0101010101010101ull) >> 56);
    }
    return n;
  }
  static int nombre_de_pieces_tenues(ligne_tenue haut) {
    int n = 0;
    for (int k = 0; k < cote_du_panier; ++k) n += ((haut >> (4 * k)) & 0xF) != 0 ? 1 : 0;
    return n;
  }

  struct suites {
    std::int32_t apres_levee = inconnu;
    ligne_tenue ligne_levee = 0;
    std::int32_t apres_vertical = inconnu;
    bool vertical_sans_effacement = false;
    std::int32_t apres_horizontal = inconnu;
  };

  tableau<grille> grilles_;
  tableau<suites> suites_;
  tableau<std::uint32_t> sortes_;
  tableau<grille_numerotee> numeros_;
  std::size_t masque_des_numeros_ = 0;
  int decalage_des_numeros_ = 64;
  tableau<pose_connue> poses_;
  std::size_t nombre_de_poses_ = 0;
  std::size_t masque_des_poses_ = 0;
  int decalage_des_poses_ = 64;
};

// La position après le coup c, si rejouer c depuis elle ramènerait à `cle` et si des
// pièces se sont effacées. Faux quand
// le coup ne change rien : panier vide sans ligne tenue, pose refusée, retournement qui
// redonne le même panier.
[[gnu::always_inline]] inline bool jouer_coup(paniers_connus& paniers, cle_de_position cle, coup c,
                                              cle_de_position& fille, bool& ramene, bool& efface) {
  const int n = static_cast<int>(c);
  const int decalage = decalage_du_panier(n % 3);
  const auto numero = static_cast<std::int32_t>((cle.paniers >> decalage) & masque_du_numero);
  fille = {cle.paniers & ~(masque_du_numero << decalage), cle.haut};
  std::int32_t apres;
  if (n < 3) {
    if (cle.haut == 0) {
      if (numero == 0) return false;
      const auto [apres_levee, ligne_levee] = paniers.levee(numero);
      apres = apres_levee;
      fille.haut = ligne_levee;
      ramene = true;  // la ligne reposée dans son panier retombe là d'où elle vient
      efface = false;
    } else {
      apres = paniers.pose(numero, cle.haut, efface);
      if (apres == refuse) return false;
      fille.haut = 0;
      ramene = false;
    }
  } else if (n < 6) {
    apres = paniers.vertical(numero);
    if (apres == numero) return false;
    ramene = paniers.vertical_sans_effacement(numero);
    efface = !ramene;
  } else {
    apres = paniers.horizontal(numero);
    if (apres == numero) return false;
    ramene = true;
    efface = false;
  }
  fille.paniers |= static_cast<std::uint64_t>(apres) << decalage;
  return true;
}

std::int32_t numero_du_panier(cle_de_position cle, int b) {
  return static_cast<std::int32_t>((cle.paniers >> decalage_du_panier(b)) & masque_du_numero);
}

// Les coups offerts sont rangés dans l'ordre : les miroirs viennent en dernier.
bool miroir_offert(const std::vector<coup>& coups_offerts) {
  return !coups_offerts.empty() && coups_offerts.back() >= coup::H1;
}

bool colonnes_mortes(const paniers_connus& paniers, cle_de_position cle, bool miroir) {
  return colonnes_mortes(
      colonnes_de_la_position(paniers.colonnes(numero_du_panier(cle, 0)),
                              paniers.colonnes(numero_du_panier(cle, 1)),
                              paniers.colonnes(numero_du_panier(cle, 2)), cle.haut),
      miroir);
}

bool morte(const paniers_connus& paniers, cle_de_position cle, bool miroir) {
  return position_morte(paniers.sortes(numero_du_panier(cle, 0)),
                        paniers.sortes(numero_du_panier(cle, 1)),
                        paniers.sortes(numero_du_panier(cle, 2)), sortes_de_la_ligne(cle.haut)) ||
         colonnes_mortes(paniers, cle, miroir);
}

// La ligne tenue vue dans un miroir : la case k devient la case 6 − k.
constexpr ligne_tenue ligne_au_miroir(ligne_tenue haut) {
  ligne_tenue miroir = 0;
  for (int k = 0; k < cote_du_panier; ++k)
    miroir |= ((haut >> (4 * k)) & 0xF) << (4 * (cote_du_panier - 1 - k));
  return miroir;
}

// Les règles ne distinguent pas la gauche de la droite : la position vue dans un miroir
// (les trois paniers et la ligne tenue retournés d'un coup) finit par les mêmes suites de
// coups que la position elle-même. Les deux ne sont donc rangées qu'une fois, sous la plus
// petite des deux clés ; c'est celle-là que la recherche développe, et les coups trouvés
// depuis elle sont ceux qu'aurait trouvés l'autre.
constexpr cle_de_position la_plus_petite(cle_de_position a, cle_de_position b) {
  return a.paniers < b.paniers || (a.paniers == b.paniers && a.haut <= b.haut) ? a : b;
}

// Une borne basse des coups qui restent : chaque panier occupé ne se vide que par un coup
// sur lui, et une ligne tenue ne part que par une pose (qui peut vider son panier du même
// coup).
int coups_restants_au_moins(cle_de_position cle) {
  int occupes = 0;
  for (int b = 0; b < nombre_de_paniers; ++b) occupes += numero_du_panier(cle, b) != 0 ? 1 : 0;
  return std::max(occupes, cle.haut != 0 ? 1 : 0);
}

// Une ligne est tenue et il reste deux coups : une pose sur le panier b, puis le seul coup
// qui peut alors finir, un retournement vertical. Les pièces des autres paniers ne
// rencontrent ni la ligne ni celles d'un autre panier : chacun doit s'effacer seul, et le
// panier b avec la ligne. Une sorte seule dans l'un d'eux rend la pose vaine ; les sortes
// des paniers, à peine lues par la recherche en largeur, évitent alors de lire la table
// des poses.
bool pose_puis_vertical_vaine(const paniers_connus& paniers, cle_de_position cle, int b) {
  // Les autres paniers d'abord : leurs sortes se lisent telles quelles.
  for (int autre = 0; autre < nombre_de_paniers; ++autre) {
    if (autre != b && (paniers.sortes(numero_du_panier(cle, autre)) & 0xFFFF) != 0) return true;
  }
  return position_morte(paniers.sortes(numero_du_panier(cle, b)), 0, 0,
                        sortes_de_la_ligne(cle.haut));
}

// Rien n'est tenu et il reste deux coups : un retournement du panier b, puis un
// retournement vertical, seul coup qui peut alors finir. Aucune ligne n'entre en jeu :
// chaque panier doit s'effacer seul. Après un miroir, qui n'efface rien, le dernier coup
// ne peut vider que le panier b : les autres doivent déjà être vides.
bool retournement_puis_vertical_vain(const paniers_connus& paniers, cle_de_position cle, int b,
                                     bool miroir) {
  for (int autre = 0; autre < nombre_de_paniers; ++autre) {
    const std::int32_t numero = numero_du_panier(cle, autre);
    if ((paniers.sortes(numero) & 0xFFFF) != 0 || (miroir && autre != b && numero != 0))
      return true;
  }
  return false;
}

// La fin du niveau, atteinte en exactement `reste` coups depuis `cle` : la première de ces
// suites dans l'ordre des coups, ajoutée à `suite`. Une recherche en profondeur courte,
// coupée par la borne basse et par les positions mortes.
bool chercher_la_fin(paniers_connus& paniers, const std::vector<coup>& coups_offerts,
                     cle_de_position cle, int reste, std::vector<coup>& suite) {
  if (coups_restants_au_moins(cle) > reste) return false;
  int occupes = 0;
  std::array<bool, nombre_de_paniers> occupe{};
  for (int b = 0; b < nombre_de_paniers; ++b) {
    occupe[b] = numero_du_panier(cle, b) != 0;
    occupes += occupe[b] ? 1 : 0;
  }
  for (const coup c : coups_offerts) {
    const int n = static_cast<int>(c);
    if (reste == 1) {
      // Le dernier coup est une pose, s'il y a une ligne tenue, sinon un retournement
      // vertical ; le miroir n'efface jamais rien.
      if (cle.haut != 0 ? n >= 3 : (n < 3 || n >= 6)) continue;
    }
    // Les autres paniers restent tels quels : occupés, ils demandent chacun un coup encore.
    const int autres_occupes = occupes - (occupe[n % 3] ? 1 : 0);
    if (autres_occupes > reste - 1) continue;
    if (reste == 2 && cle.haut != 0 && n < 3 && pose_puis_vertical_vaine(paniers, cle, n % 3))
      continue;
    if (reste == 2 && cle.haut == 0 && n >= 3 &&
        retournement_puis_vertical_vain(paniers, cle, n % 3, n >= 6))
      continue;
    cle_de_position fille;
    bool ramene, efface;
    if (!jouer_coup(paniers, cle, c, fille, ramene, efface)) continue;
    if (fille == cle_de_position{}) {
      if (reste != 1) continue;  // plus court : ce n'est pas ce qui est cherché ici
      suite.push_back(c);
      return true;
    }
    // Une position morte n'a pas de fin ; le dernier coup le dira de lui-même, moins cher.
    if (reste == 1 || (reste > 2 && efface && morte(paniers, fille, miroir_offert(coups_offerts))))
      continue;
    suite.push_back(c);
    if (chercher_la_fin(paniers, coups_offerts, fille, reste - 1, suite)) return true;
    suite.pop_back();
  }
  return false;
}

// Les dernières couches de la recherche en largeur, les plus nombreuses, ne sont pas
// rangées : chaque position nouvellement rangée est suivie de coups_d_avance coups en
// profondeur. Les positions rangées le sont dans l'ordre de leur première plus courte
// suite ; la recherche en largeur a déjà écarté toute fin plus proche ; la première
// position d'où la fin est à coups_d_avance coups, suivie de la première de ces suites,
// donne donc la première des plus courtes.
constexpr int coups_d_avance = 2;

}  // namespace

solution resoudre(int niveau) { return resoudre_plan(table_des_niveaux(niveau), niveau); }

solution resoudre_plan(const plan_de_niveau& plan, int niveau) {
  return resoudre_position(plan, position_du_plan(plan), niveau);
}

solution resoudre_position(const plan_de_niveau& plan, const piece (&ligne_du_haut)[cote_du_panier],
                           int niveau, const std::atomic<bool>* arret) {
  position depart = position_du_plan(plan);
  depart.haut = ligne_de(ligne_du_haut);
  return resoudre_position(plan, depart, niveau, arret);
}

solution resoudre_position(const plan_de_niveau& entete, const position& depart, int niveau,
                           const std::atomic<bool>* arret) {
  solution s;
  s.niveau = niveau;

  std::vector<coup> coups_offerts;
  for (int n = 0; n < nombre_de_coups; ++n) {
    if (coup_offert(entete, static_cast<coup>(n))) coups_offerts.push_back(static_cast<coup>(n));
  }

  paniers_connus paniers;
  cle_de_position cle_de_depart{0, depart.haut};
  for (int b = 0; b < nombre_de_paniers; ++b) {
    cle_de_depart.paniers |= static_cast<std::uint64_t>(paniers.numero(depart.paniers[b]))
                             << decalage_du_panier(b);
  }
  s.etats_visites = 1;
  auto conclure = [&](const std::vector<coup>& suite) {
    for (const coup c : suite) s.coups.push_back(coup_du_jeu(c));
    s.possible = true;
    return s;
  };
  if (cle_de_depart == cle_de_position{}) return conclure({});
  const bool miroir = miroir_offert(coups_offerts);
  if (morte(paniers, cle_de_depart, miroir)) return s;
  for (int longueur = 1; longueur <= coups_d_avance; ++longueur) {
    std::vector<coup> suite;
    if (chercher_la_fin(paniers, coups_offerts, cle_de_depart, longueur, suite))
      return conclure(suite);
  }

  positions_vues vues;
  // La position au miroir, panier par panier.
  auto au_miroir = [&](cle_de_position cle) {
    cle_de_position m{0, ligne_au_miroir(cle.haut)};
    for (int b = 0; b < nombre_de_paniers; ++b)
      m.paniers |= static_cast<std::uint64_t>(paniers.horizontal(numero_du_panier(cle, b)))
                   << decalage_du_panier(b);
    return m;
  };
  vues.ajouter(la_plus_petite(cle_de_depart, au_miroir(cle_de_depart)), coup::P1, false, 0);

  // Les filles d'une position ne sont ajoutées que `retard` positions plus tard, dans
  // l'ordre : leurs cases de la table, préchargées dès leur calcul, sont alors arrivées.
  struct lot_de_filles {
    std::array<cle_de_position, nombre_de_coups> cles;
    std::array<coup, nombre_de_coups> coups;
    std::array<bool, nombre_de_coups> rejouer_ramene;
    std::size_t nombre = 0;
    std::uint32_t parent = 0;
  };
  constexpr std::size_t retard = 3;
  std::array<lot_de_filles, retard> en_attente{};
  // La fin trouvée : le rang de la position rangée d'où elle part, et la suite de là.
  std::optional<std::size_t> rang_de_la_fin;
  std::vector<coup> fin_de_suite;
  auto ajouter_le_lot = [&](lot_de_filles& lot) {
    for (std::size_t k = 0; k < lot.nombre && !rang_de_la_fin; ++k) {
      if (vues.ajouter(lot.cles[k], lot.coups[k], lot.rejouer_ramene[k], lot.parent) &&
          coups_restants_au_moins(lot.cles[k]) <= coups_d_avance &&
          chercher_la_fin(paniers, coups_offerts, lot.cles[k], coups_d_avance, fin_de_suite)) {
        rang_de_la_fin = vues.taille() - 1;
      }
    }
    lot.nombre = 0;
  };
  auto ajouter_tous_les_lots = [&](std::size_t i) {
    for (std::size_t k = 1; k <= retard; ++k) ajouter_le_lot(en_attente[(i + k) % retard]);
  };
  constexpr std::size_t avance_des_poses = 4;

  for (std::size_t i = 0;; ++i) {
    ajouter_le_lot(en_attente[i % retard]);
    if (i >= vues.taille()) {
      ajouter_tous_les_lots(i);
      if (i >= vues.taille()) break;
    }
    if (rang_de_la_fin) break;
    // L'arrêt demandé, regardé toutes les 4096 positions : quelques dixièmes de
    // milliseconde.
    if (arret != nullptr && (i & 4095) == 0 && arret->load(std::memory_order_relaxed)) {
      s.etats_visites = vues.taille();
      s.interrompue = true;
      return s;
    }
    if (i + avance_des_poses < vues.taille()) {
      // Ce que les coups de la position liront dans les tables des paniers.
      const cle_de_position plus_loin = vues.cle(i + avance_des_poses);
      for (int b = 0; b < nombre_de_paniers; ++b) {
        const std::int32_t numero = numero_du_panier(plus_loin, b);
        if (plus_loin.haut != 0)
          __builtin_prefetch(paniers.pose_a_precharger(numero, plus_loin.haut));
        __builtin_prefetch(paniers.suites_a_precharger(numero));
      }
    }

    const cle_de_position cle = vues.cle(i);
    const coup dernier = vues.coup_joue(i);
    const bool rejouer_ramene = vues.rejouer_ramene(i);
    // Les sortes de pièces de la position ; une fille ne change qu'un panier et la ligne.
    std::array<std::uint32_t, nombre_de_paniers> sortes{};
    for (int b = 0; b < nombre_de_paniers; ++b)
      sortes[b] = paniers.sortes(numero_du_panier(cle, b));

    lot_de_filles& lot = en_attente[i % retard];
    lot.parent = static_cast<std::uint32_t>(i);
    // Le miroir de la position ; celui d'une fille n'en diffère que par un panier.
    const cle_de_position miroir_de = au_miroir(cle);
    for (const coup c : coups_offerts) {
      if (inutile_apres(dernier, c) || (rejouer_ramene && c == dernier)) continue;
      cle_de_position fille;
      bool ramene;  // rejouer c depuis la fille ramènerait ici
      bool efface;
      if (!jouer_coup(paniers, cle, c, fille, ramene, efface)) continue;
      const int b = panier_du_coup(c) - 1;
      // Seul un effacement peut rendre morte une fille de la position, qui ne l'est pas :
      // sans lui, les pièces restent les mêmes, chacune dans sa colonne ou son miroir.
      if (efface) {
        std::array<std::uint32_t, nombre_de_paniers> sortes_de_la_fille = sortes;
        sortes_de_la_fille[b] = paniers.sortes(numero_du_panier(fille, b));
        // La ligne tenue reste tenue pendant un retournement ; une pose la vide.
        if (position_morte(sortes_de_la_fille[0], sortes_de_la_fille[1], sortes_de_la_fille[2],
                           fille.haut == 0 ? 0 : sortes_de_la_ligne(fille.haut)) ||
            colonnes_mortes(paniers, fille, miroir))
          continue;
      }
      const int decalage = decalage_du_panier(b);
      const cle_de_position fille_au_miroir{
          (miroir_de.paniers & ~(masque_du_numero << decalage)) |
              static_cast<std::uint64_t>(paniers.horizontal(numero_du_panier(fille, b)))
                  << decalage,
          fille.haut == cle.haut ? miroir_de.haut : ligne_au_miroir(fille.haut)};
      fille = la_plus_petite(fille, fille_au_miroir);
      const char* case_de_la_fille = static_cast<const char*>(vues.case_a_precharger(fille));
      __builtin_prefetch(case_de_la_fille);
      __builtin_prefetch(case_de_la_fille + 64);
      lot.cles[lot.nombre] = fille;
      lot.coups[lot.nombre] = c;
      lot.rejouer_ramene[lot.nombre++] = ramene;
    }
  }
  s.etats_visites = vues.taille();
  if (!rang_de_la_fin) return s;
  std::vector<coup> suite;
  for (std::size_t j = *rang_de_la_fin; j != 0; j = vues.parent(j))
    suite.push_back(vues.coup_joue(j));
  std::reverse(suite.begin(), suite.end());
  suite.insert(suite.end(), fin_de_suite.begin(), fin_de_suite.end());
  return conclure(suite);
}

}  // namespace veltor::solveur
