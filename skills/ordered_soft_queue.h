#pragma once

#include "skills/double_linked_soft_list.h"

// A fixed-capacity queue kept in the order of T's `>`: a new element goes in
// front of the first element it is greater than, so the chain never rises
// and equal elements keep their order of arrival. Elements fill the nodes
// 0, 1, ... in turn and leave only all together (cleanup), so the nodes in
// use are always 0..num_nodes-1.
template <class T, int N>
class Ordered_Soft_Queue : public Soft_LinkedNodes<T, N> {
  using Base = Soft_LinkedNodes<T, N>;

 public:
  // False (nothing changes) when the queue is full: the next node to fill
  // would be the sentinel.
  bool enqueue(const T& element) {
    if (Base::num_nodes >= N) return false;
    Base::Nodes[Base::num_nodes].data = element;
    return enqueue(Base::num_nodes);
  }

  // Links node i, whose element is already in place, at its ordered place.
  bool enqueue(int i) {
    if (!Base::IsElement(i)) return false;
    const T& element = Base::Nodes[i].data;
    int p = N;
    for (int q = Base::Nodes[p].next; q != -1 && !(element > Base::Nodes[q].data); q = Base::Nodes[q].next) {
      p = q;
    }
    return Base::Insert(p, i);
  }

  // The element after p, the first after the last; -1 when empty.
  int CircularNext(int p) const {
    if (Base::IsEmpty()) return -1;
    if (p == Base::tail) return Base::ActualHead();
    return Base::Next(p);
  }

  // The element before p, the last before the first; -1 when empty or for
  // the sentinel.
  int CircularPrev(int p) const {
    if (Base::IsEmpty() || p == Base::head) return -1;
    const int before = Base::Prev(p);
    if (before == Base::head) return Base::tail;
    return before;
  }
};
