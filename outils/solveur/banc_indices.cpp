// Le banc de l'indice : chaque indice demandé à veltor95-console --indice dans un
// processus neuf, comme le joueur qui appuie sur I, et la répartition des temps.
//
//   <construction>/bin/veltor95-banc-indices [--tours N] [--hasard K] CONSOLE [AUTRE...]
//
// Les positions : le début de chacun des 80 niveaux, K positions tirées au hasard (graine
// fixe : les mêmes à chaque passage) et les pires cas connus. Chaque position est demandée
// N fois à chaque console, les consoles l'une après l'autre (entrelacées), et son temps est
// la médiane de ses N mesures. Pour chaque console : médiane, 95e centile et maximum de ces
// temps, mémoire de pointe la plus haute, et les positions les plus lentes. Les réponses
// des consoles doivent être les mêmes : une différence est signalée et fait échouer le banc.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "jeu/niveaux.h"
#include "outils/solveur/simulation.h"

extern char** environ;

namespace {

using namespace veltor;
using namespace veltor::solveur;
using solveur::coup;  // le coup de la simulation

// Les positions les plus longues à prouver trouvées jusqu'ici : un niveau perdu, le plus
// grand des débuts de niveau et les pires des tirages.
const std::vector<std::vector<std::string>> pires_cas = {
    {"72", "V2", "P3", "P2", "P1", "P1"},       {"52"},       {"52", "P1", "P3"},
    {"52", "P1", "P3", "P1", "P2", "P2", "P3"}, {"11", "P1"},
};

// Une partie jouée au hasard depuis le début d'un niveau, sans le finir : les coups que
// la simulation accepte, comme ceux que la console accepte.
std::vector<std::string> position_au_hasard(std::mt19937& hasard) {
  const int n = 1 + static_cast<int>(hasard() % nombre_de_niveaux);
  const plan_de_niveau& plan = table_des_niveaux(n);
  position p = position_du_plan(plan);
  std::vector<std::string> arguments{std::to_string(n)};
  const int longueur = 1 + static_cast<int>(hasard() % 16);
  for (int i = 0; i < longueur; ++i) {
    std::vector<coup> possibles;
    for (int k = 0; k < nombre_de_coups; ++k) {
      position essai = p;
      const coup c = static_cast<coup>(k);
      if (coup_offert(plan, c) && jouer(essai, c) && !terminee(essai)) possibles.push_back(c);
    }
    if (possibles.empty()) break;
    const coup c = possibles[hasard() % possibles.size()];
    jouer(p, c);
    arguments.push_back(nom_du_coup(c));
  }
  return arguments;
}

struct mesure {
  double secondes = 0;
  long memoire_kio = 0;  // mémoire de pointe du processus
  std::string reponse;
};

// Lance `console --indice ARGUMENTS...` et attend sa fin : temps écoulé du lancement à la
// fin, mémoire de pointe, et ce qu'il a écrit.
mesure demander(const std::string& console, const std::vector<std::string>& position) {
  std::vector<std::string> mots{console, "--indice"};
  mots.insert(mots.end(), position.begin(), position.end());
  std::vector<char*> argv;
  for (std::string& m : mots) argv.push_back(m.data());
  argv.push_back(nullptr);

  int tube[2];
  if (pipe(tube) != 0) std::exit(2);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, tube[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, tube[0]);
  posix_spawn_file_actions_addclose(&actions, tube[1]);

  const auto debut = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, console.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "impossible de lancer %s\n", console.c_str());
    std::exit(2);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(tube[1]);
  mesure m;
  char tampon[256];
  for (ssize_t lus; (lus = read(tube[0], tampon, sizeof tampon)) > 0;)
    m.reponse.append(tampon, lus);
  close(tube[0]);
  int statut = 0;
  rusage usage{};
  wait4(pid, &statut, 0, &usage);
  m.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  m.memoire_kio = usage.ru_maxrss;
  if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0) m.reponse += "[échec]";
  return m;
}

double centile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

std::string texte(const std::vector<std::string>& position) {
  std::string t;
  for (const std::string& m : position) t += (t.empty() ? "" : " ") + m;
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  int tours = 3;
  int tirages = 150;
  std::vector<std::string> consoles;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--tours" && i + 1 < argc) {
      tours = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--hasard" && i + 1 < argc) {
      tirages = std::max(0, std::atoi(argv[++i]));
    } else {
      consoles.push_back(a);
    }
  }
  if (consoles.empty()) {
    std::fprintf(stderr, "usage : %s [--tours N] [--hasard K] CONSOLE [AUTRE_CONSOLE...]\n",
                 argv[0]);
    return 2;
  }

  std::vector<std::vector<std::string>> positions;
  for (int n = 1; n <= nombre_de_niveaux; ++n) positions.push_back({std::to_string(n)});
  std::mt19937 hasard(2222);
  for (int k = 0; k < tirages; ++k) positions.push_back(position_au_hasard(hasard));
  positions.insert(positions.end(), pires_cas.begin(), pires_cas.end());

  // temps[console][position][tour]
  std::vector<std::vector<std::vector<double>>> temps(
      consoles.size(), std::vector<std::vector<double>>(positions.size()));
  std::vector<long> memoire(consoles.size(), 0);
  int differences = 0;
  for (int t = 0; t < tours; ++t) {
    for (std::size_t p = 0; p < positions.size(); ++p) {
      std::string premiere;
      for (std::size_t c = 0; c < consoles.size(); ++c) {
        const mesure m = demander(consoles[c], positions[p]);
        temps[c][p].push_back(m.secondes);
        memoire[c] = std::max(memoire[c], m.memoire_kio);
        if (c == 0) {
          premiere = m.reponse;
        } else if (m.reponse != premiere && t == 0) {
          ++differences;
          std::printf("réponses différentes pour « %s » : %s / %s", texte(positions[p]).c_str(),
                      premiere.c_str(), m.reponse.c_str());
        }
      }
    }
  }

  std::printf("%zu positions (80 débuts de niveau, %d au hasard, %zu pires cas), %d tours\n",
              positions.size(), tirages, pires_cas.size(), tours);
  std::printf("%-48s %9s %9s %9s %7s %9s\n", "console", "médiane", "p95", "max", ">100ms",
              "mém. Mio");
  for (std::size_t c = 0; c < consoles.size(); ++c) {
    std::vector<double> medianes;
    for (const std::vector<double>& v : temps[c]) medianes.push_back(centile(v, 0.5));
    const auto lentes =
        std::count_if(medianes.begin(), medianes.end(), [](double s) { return s > 0.1; });
    std::printf("%-48s %7.1fms %7.1fms %7.1fms %7td %9.1f\n", consoles[c].c_str(),
                1e3 * centile(medianes, 0.5), 1e3 * centile(medianes, 0.95),
                1e3 * *std::max_element(medianes.begin(), medianes.end()), lentes,
                static_cast<double>(memoire[c]) / 1024.0);
    std::vector<std::size_t> ordre(positions.size());
    for (std::size_t p = 0; p < ordre.size(); ++p) ordre[p] = p;
    std::sort(ordre.begin(), ordre.end(),
              [&](std::size_t a, std::size_t b) { return medianes[a] > medianes[b]; });
    std::printf("  les plus lentes :");
    for (std::size_t k = 0; k < 5 && k < ordre.size(); ++k)
      std::printf(" [%s] %.0fms", texte(positions[ordre[k]]).c_str(), 1e3 * medianes[ordre[k]]);
    std::printf("\n");
  }
  return differences == 0 ? 0 : 1;
}
