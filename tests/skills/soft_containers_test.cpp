/*
 * Tests the ordered soft queue and the doubly linked soft list. Both are fixed-capacity containers
 * whose nodes sit in an array with indices 0 to N-1, and a sentinel head sits at index N. The
 * chain helper walks forward from ActualHead through Next. It checks each Prev against the node
 * before it and checks the last node against Tail, so every order check also checks that the links
 * agree. The queue tests cover ordering, circular stepping, a full queue and cleanup. The list
 * tests cover inserting after chosen nodes, deleting with and without compaction, and refused
 * deletes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "skills/double_linked_soft_list.h"
#include "skills/ordered_soft_queue.h"
#include "skills/priored_command.h"
#include "skills/visual_request.h"

namespace {

// The node indices along the chain, checked against the backward links and
// the tail on the way.
template <class C>
std::vector<int> chain(const C& c) {
  std::vector<int> nodes;
  // The first element's Prev is expected to be the sentinel, so the walk starts with the head
  // index as the previous node.
  int before = c.head;
  for (int p = c.ActualHead(); p != -1; p = c.Next(p)) {
    EXPECT_EQ(c.Prev(p), before) << "node " << p;
    nodes.push_back(p);
    before = p;
    // No tested capacity comes near 1000, so passing that count means the links loop, and the test
    // fails instead of hanging.
    if (nodes.size() > 1000) break;  // a cycle in the links
  }
  // On an empty container the loop never runs, so this asks for Tail to equal the head.
  EXPECT_EQ(c.Tail(), before);
  return nodes;
}

TEST(OrderedSoftQueue, KeepsDescendingOrderWithTiesInArrivalOrder) {
  Ordered_Soft_Queue<float, 100> floats;
  for (float v : {3.f, 5.f, 5.f, 1.f}) ASSERT_TRUE(floats.enqueue(v));
  // The values take nodes 0 to 3 in arrival order. Descending order with equal values kept in
  // arrival order gives node 1 (the first 5), then node 2, node 0 and node 3.
  EXPECT_EQ(chain(floats), (std::vector<int>{1, 2, 0, 3}));  // 5, 5, 3, 1

  Ordered_Soft_Queue<PrioredCommand, 20> commands;
  for (float p : {1.f, 2.f, 1.f}) ASSERT_TRUE(commands.enqueue(PrioredCommand(Command(), Action_other, p)));
  // Node 1 has priority 2 and leads. The two priority-1 commands, nodes 0 and 2, follow in arrival
  // order.
  EXPECT_EQ(chain(commands), (std::vector<int>{1, 0, 2}));

  // Look requests ascend by angle.
  Ordered_Soft_Queue<VisualRequest, 50> looks;
  for (float a : {30.f, -60.f, 30.f, 170.f}) ASSERT_TRUE(looks.enqueue(VisualRequest(1, a)));
  // Sorted by angle, node 1 (-60) comes first, then the two 30s as nodes 0 and 2 in arrival order,
  // then node 3 (170).
  EXPECT_EQ(chain(looks), (std::vector<int>{1, 0, 2, 3}));
}

TEST(OrderedSoftQueue, CircularStepsWrapAndStopAtNothing) {
  Ordered_Soft_Queue<float, 11> q;
  EXPECT_EQ(q.ActualHead(), -1);
  EXPECT_FALSE(q.IsValid(q.ActualHead()));
  EXPECT_EQ(q.CircularNext(q.ActualHead()), -1);
  EXPECT_EQ(q.CircularPrev(q.ActualHead()), -1);

  q.enqueue(4.f);
  // With one element, a circular step in either direction comes back to that element.
  EXPECT_EQ(q.CircularNext(0), 0);
  EXPECT_EQ(q.CircularPrev(0), 0);

  q.enqueue(9.f);  // node 1 leads
  EXPECT_EQ(q.CircularNext(0), 1);
  EXPECT_EQ(q.CircularPrev(1), 0);
  // A circular step from the sentinel gives -1 even when elements exist.
  EXPECT_EQ(q.CircularPrev(q.head), -1);
  EXPECT_TRUE(q.IsValid(q.head));
  // The sentinel's index equals the capacity, 11.
  EXPECT_TRUE(q.IsHead(11));
}

TEST(OrderedSoftQueue, FullQueueRefusesAndCleanupRefillsFromNodeZero) {
  Ordered_Soft_Queue<float, 4> q;
  for (float v : {1.f, 2.f, 3.f, 4.f}) ASSERT_TRUE(q.enqueue(v));
  // A fifth element is refused at capacity 4, and the count stays at 4.
  EXPECT_FALSE(q.enqueue(10.f));
  EXPECT_EQ(q.NumDatas(), 4);
  // Each new value is larger than the ones before it and goes to the front, so the chain lists the
  // node indices in reverse.
  EXPECT_EQ(chain(q), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(q.Nodes[4].prev, -1) << "the sentinel never holds an element";
  EXPECT_EQ(q.GetData(4), 0.f);

  q.cleanup();
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_EQ(q.Tail(), q.head);
  // After cleanup, the next element takes node 0 again.
  ASSERT_TRUE(q.enqueue(7.f));
  EXPECT_EQ(chain(q), (std::vector<int>{0}));
  EXPECT_EQ(q.GetData(0), 7.f);
}

TEST(OrderedSoftQueue, IndicesThatNameNoNodeReadAsNone) {
  Ordered_Soft_Queue<float, 3> q;
  q.enqueue(1.f);
  EXPECT_EQ(q.Next(-1), -1);
  EXPECT_EQ(q.Prev(17), -1);
  EXPECT_FALSE(q.enqueue(3));  // the sentinel is no element node
  // An Insert that names -1 as the node is refused, and the chain stays as it was.
  EXPECT_FALSE(q.Insert(-1, 1));
  EXPECT_EQ(chain(q), (std::vector<int>{0}));
}

TEST(DoubleLinkedSoftList, InsertsAfterChosenNodesAndDeletes) {
  DoubleLinked_Soft_List<float, 27> list;
  // The pass search picks its own indices and never compacts.
  ASSERT_TRUE(list.Insert(list.Head(), 5));
  ASSERT_TRUE(list.Insert(5, 9));
  ASSERT_TRUE(list.Insert(5, 2));  // between 5 and 9
  EXPECT_EQ(chain(list), (std::vector<int>{5, 2, 9}));
  EXPECT_TRUE(list.IsTail(9));

  ASSERT_TRUE(list.Delete(9, false));  // the tail: its predecessor follows
  EXPECT_TRUE(list.IsTail(2));
  EXPECT_EQ(chain(list), (std::vector<int>{5, 2}));

  ASSERT_TRUE(list.Delete(5, false));  // the first: unlinked, links cleared
  EXPECT_EQ(list.GetElement(5).next, -1);
  EXPECT_EQ(list.GetElement(5).prev, -1);
  EXPECT_EQ(chain(list), (std::vector<int>{2}));

  ASSERT_TRUE(list.Delete(2, false));  // the only one
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.NumDatas(), 0);
  EXPECT_EQ(list.Tail(), list.Head());
}

TEST(DoubleLinkedSoftList, CompactionMovesTheHighestNodeIntoTheGap) {
  DoubleLinked_Soft_List<float, 5> list;
  for (int i = 0; i < 4; ++i) {
    list.GetData(i) = 10.f * i;
    // Node i gets data 10*i and is linked after node i-1. This builds the chain 0, 1, 2, 3 with
    // data 0, 10, 20, 30.
    list.Insert(i == 0 ? list.Head() : i - 1, i);
  }
  // A compacting delete of node 1 moves the highest node, 3, into slot 1, relinks it in place and
  // clears the slot it left.
  ASSERT_TRUE(list.Delete(1, true));
  EXPECT_EQ(list.NumDatas(), 3);
  EXPECT_EQ(list.GetData(1), 30.f);
  EXPECT_EQ(chain(list), (std::vector<int>{0, 2, 1}));  // old node 3, the tail, now in slot 1
  EXPECT_EQ(list.GetElement(3).next, -1);

  // Deleting the tail compacts as well: node 2 moves into the freed slot.
  ASSERT_TRUE(list.Delete(1, true));
  // Slot 1, the tail, is deleted again. Node 2 (data 20) now fills slot 1, which leaves the chain
  // 0, 1, and slot 2's links are cleared.
  EXPECT_EQ(chain(list), (std::vector<int>{0, 1}));
  EXPECT_EQ(list.GetData(1), 20.f);
  EXPECT_EQ(list.GetElement(2).prev, -1);
}

TEST(DoubleLinkedSoftList, RefusesToDeleteWhatIsNotInIt) {
  DoubleLinked_Soft_List<float, 27> list;
  EXPECT_FALSE(list.Delete(3, false)) << "empty";
  list.Insert(list.Head(), 3);
  EXPECT_FALSE(list.Delete(27, false)) << "the sentinel";
  EXPECT_FALSE(list.Delete(-1, true));
  // Node 4 is inside the index range but was never linked, so the delete is still refused.
  EXPECT_FALSE(list.Delete(4, false)) << "a node never linked";
  EXPECT_EQ(chain(list), (std::vector<int>{3}));
  EXPECT_EQ(list.NumDatas(), 1);
}

}  // namespace
