// Standing places: symmetric links and the letter form of a place's offset.
#include "engine/Connection.h"

namespace tirvo {

void Connection::Link(Connection* other, int move, int plane) {
  if (!other || move < 0 || move >= DIR_NUM || plane < 0 || plane >= DIR_NUM) return;
  m_Link[move][plane] = other;
  other->m_Link[OppositeDir(move)][plane] = this;
}

std::string Connection::StepLetters() const {
  std::string letters;
  for (int d = 0; d < DIR_NUM; ++d) letters.append(m_Steps[d] > 0 ? m_Steps[d] : 0, DirLetter(d));
  return letters;
}

}  // namespace tirvo
