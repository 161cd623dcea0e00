#pragma once

// Index-linked containers over a fixed array of nodes: no heap, and emptied
// in constant time every cycle. Node N is the sentinel (the head); it never
// holds an element. An index that names no node reads as "none" (-1) and
// addresses the sentinel's unused element, so a walk past the end never
// leaves the array.

// One node: its element and the indices of its neighbours (-1 for none).
template <class T>
class DoubleLinked_Soft_ListNode {
 public:
  int next = -1;
  int prev = -1;
  T data{};
};

// What the ordered queue and the soft list share: the nodes, the count, the
// sentinel and the tail, linking after a node, and the readers.
template <class T, int N>
class Soft_LinkedNodes {
  static_assert(N > 0, "a soft container needs at least one element node");

 public:
  DoubleLinked_Soft_ListNode<T> Nodes[N + 1];
  int num_nodes = 0;
  int head = N;
  int tail = N;

  void cleanup() {
    Nodes[N].next = -1;
    num_nodes = 0;
    tail = head;
  }

  // Links node i after node p; false (nothing changes) when either index
  // names no node or i is the sentinel.
  bool Insert(int p, int i) {
    if (!IsValid(p) || !IsElement(i) || p == i) return false;
    if (p == tail) {
      Nodes[p].next = i;
      Nodes[i].prev = p;
      Nodes[i].next = -1;
      tail = i;
    } else {
      const int after = Nodes[p].next;
      Nodes[i].prev = p;
      Nodes[i].next = after;
      Nodes[p].next = i;
      if (after != -1) Nodes[after].prev = i;
    }
    ++num_nodes;
    return true;
  }

  bool IsEmpty() const { return Nodes[N].next == -1; }
  int ActualHead() const { return Nodes[N].next; }
  int Tail() const { return tail; }
  int NumDatas() const { return num_nodes; }
  // The sentinel counts as valid; -1 does not.
  bool IsValid(int p) const { return p >= 0 && p <= N; }
  bool IsHead(int p) const { return p == head; }
  int Next(int p) const { return IsValid(p) ? Nodes[p].next : -1; }
  int Prev(int p) const { return IsValid(p) ? Nodes[p].prev : -1; }
  T& GetData(int p) { return Nodes[IsValid(p) ? p : N].data; }
  const T& GetData(int p) const { return Nodes[IsValid(p) ? p : N].data; }

 protected:
  bool IsElement(int p) const { return p >= 0 && p < N; }
};

// An unsorted list whose node indices the caller chooses: insertion after a
// node, deletion with or without compaction.
template <class T, int N>
class DoubleLinked_Soft_List : public Soft_LinkedNodes<T, N> {
  using Base = Soft_LinkedNodes<T, N>;

 public:
  int Head() const { return Base::head; }
  bool IsTail(int p) const { return p == Base::tail; }
  DoubleLinked_Soft_ListNode<T>& GetElement(int p) { return Base::Nodes[Base::IsValid(p) ? p : N]; }

  // Unlinks node p. With compaction the highest node in use (num_nodes - 1)
  // moves into p's slot, so the nodes in use stay 0..num_nodes-1; the tail
  // is compacted too. False (nothing changes) for the sentinel, an index
  // that names no node, or a node that is not linked.
  bool Delete(int p, bool compact) {
    auto& nodes = Base::Nodes;
    if (!Base::IsElement(p) || Base::num_nodes <= 0 || nodes[p].prev == -1) return false;
    const int before = nodes[p].prev;
    const int after = nodes[p].next;
    if (p == Base::tail) {
      Base::tail = before;
      nodes[before].next = -1;
    } else {
      nodes[before].next = after;
      if (after != -1) nodes[after].prev = before;
    }
    nodes[p].next = nodes[p].prev = -1;
    const int highest = Base::num_nodes - 1;
    if (compact && highest != p && Base::IsElement(highest) && nodes[highest].prev != -1) {
      nodes[p] = nodes[highest];
      nodes[nodes[p].prev].next = p;
      if (nodes[p].next != -1) nodes[nodes[p].next].prev = p;
      if (Base::tail == highest) Base::tail = p;
      nodes[highest].next = nodes[highest].prev = -1;
    }
    --Base::num_nodes;
    return true;
  }
};
